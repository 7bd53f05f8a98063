#pragma once
// The dataset definitions of the cost data module, one function per area, each adding its
// datasets to the module as named children and handing them back as the area's typed handles:
// code reaches a dataset through its area (module.slaughter().AbateProduto.dataSet is
// CDS_AbateProduto), its name written once, where it is defined. The fields the program reads
// by name are reached the same way, through their dataset's handle
// (module.slaughter().Abate.ID_ABATE()), each name written once beside its dataset.

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/Provider.h"
#include "data/Query.h"

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::data::catalogue {

// The four objects that share one stem: query Q_, provider DSP_, client dataset CDS_, data
// source DTS_.
struct Chain
{
    Query& query;
    Provider& provider;
    ClientDataSet& dataSet;
    DataSource& source;
};

// A query read through a data source of its own.
struct QuerySource
{
    Query& query;
    DataSource& source;
};

// The product rows of a result (CDS_AbateProduto, CDS_Resultado_DT, CDS_ResultadoRevenda):
// the fields the three share.
struct ProductChain : Chain
{
    Field& ID_UNIDADE() const;
    Field& SEQUENCIAL_PRODUTO() const;
    Field& CODIGO_PRODUTO() const;
    Field& DESCRICAO_PRODUTO() const;
    Field& PRECO() const;
    Field& PRECO_ORIGINAL() const;
    Field& PRECO_DATA_INICIAL() const;
    Field& PRECO_DATA_FINAL() const;
    Field& DATA() const;                      // the day of the product's row
    Field& PESO() const;
    Field& PRECO_TOTAL() const;               // the product's revenue
    Field& RESULTADO_TOTAL() const;
};

// The product rows of the results whose revenue the server records (slaughter, production).
struct RevenueProductChain : ProductChain
{
    Field& CRITERIO_RECEITA() const;          // "M": the revenue at the average sales price
    Field& ID_CONTRATO() const;
    Field& ID_ORDEM_PRODUCAO() const;
    Field& USUARIO_RESTAURACAO_PRECO() const; // who restored the average price, empty when nobody
    Field& P_CRITERIO_RECEITA() const;        // the revenue criterion, as the detail shows it
};

struct AbateChain : Chain
{
    Field& ID_ABATE() const;
    Field& DATA_FECHAMENTO() const;           // null while the slaughter is open
    Field& T_PESO() const;
    Field& T_CABECAS() const;
    Field& VALOR_APROVEITAMENTO_KG() const;
    Field& TOTAL_APROVEITAMENTO() const;      // the day's by-product total
    Field& VALOR_APROVEITAMENTO_CB() const;   // the by-product credit per head
    Field& CUSTO_TOTAL_KG() const;
};

struct AbateProdutoChain : RevenueProductChain
{
    Field& CRITERIO_MIUDOS() const;           // "A": the offal is credited to the slaughter
    Field& ID_ABATE_PRECO() const;
    Field& P_MOD_MIUDOS() const;
    Aggregate& RESULTADO_GERAL() const;       // the by-products' result
    Aggregate& RESULTADO_GERAL_KG() const;
    Aggregate& RESULTADO_GERAL_PERC() const;  // the result over the revenue, in percent
};

struct Slaughter
{
    Query& GetEmpresa;              // the session's company, CODIGO_EMPRESA
    QuerySource Moeda;              // Q_Moeda, DTS_Moeda
    AbateChain Abate;
    Chain AbateAcumulado;
    Chain Compra;
    AbateProdutoChain AbateProduto;
    Chain Abate_Produto_Nivel2;
    Chain CondenacaoMiudos;
    QuerySource Peso_Vivo;          // Q_Peso_Vivo, DS_Peso_Vivo

    // The session's company: GetEmpresa's CODIGO_EMPRESA.
    double codigoEmpresa() const;
};

struct IndustrializadoChain : Chain
{
    Field& ID_INDUSTRIAL() const;
    Field& DATA_FECHAMENTO() const;           // null while the production is open
    Field& MSG_ADVERTENCIA() const;           // why the day may not be closed, empty when it may
};

// A day's result per family (production) or group (resale): the totals the two share.
struct ResultTotalsChain : Chain
{
    Field& TOTAL_RECEITA() const;
    Field& TOTAL_RESULTADO() const;
    Field& TOTAL_RESULTADO_KG() const;
};

// The family's result row.
struct ResultadoChain : ResultTotalsChain
{
    Field& ID_UNIDADE() const;
    Field& DATA() const;
    Field& ID_FAMILIA() const;
    Field& FAMILIA() const;
};

// The family's production processes, as the server gives them.
struct ProcessosSource : QuerySource
{
    Field& ID_PROCESSO() const;
    Field& DESCRICAO_PROCESSO() const;
    Field& GERAR_RESULTADO_CUSTO() const;     // 1: the process generates the cost result
};

struct ResultadoDTChain : RevenueProductChain
{
    Field& P_ID_ORDEM_PRODUCAO() const;       // the production order the product's records name
    Field& ID_INDUSTRIAL_PRECO() const;
    Field& FAMILIA() const;
    Field& PROCESSO() const;                  // "<sequence> - <process>"
    // The parameters the product's cost lines were computed with, as the detail shows them.
    Field& P_CRITERIO_RATEIO() const;
    Field& P_MOD_INDUSTRIALIZADO() const;
    Field& P_CIF_INDUSTRIALIZADO() const;
    Field& P_ICMS_DEB() const;
    Field& P_ADMINISTRATIVO() const;
};

struct MateriaPrimaChain : Chain
{
    Field& ID_INDUSTRIAL_PRECO_MP() const;
    Field& CODIGO_METODO_CUSTO_MP() const;
    Field& PRECO() const;
};

struct Production
{
    IndustrializadoChain Industrializado;
    ResultadoChain Resultado;
    Chain ResultadoAcumulado;
    ProcessosSource ProcessosProducaoFamilia; // Q_ProcessosProducaoFamilia, DS_ProcessosProducaoFamilia
    ResultadoDTChain Resultado_DT;
    MateriaPrimaChain MateriaPrima_DT;
    Chain Insumos;
    Chain ProducaoElaboracao;
    Chain CondenacaoDesossa;
};

struct RevendaChain : Chain
{
    Field& ID_REVENDA() const;
    Field& DATA_FECHAMENTO() const;           // null while the resale is open
};

// The group's summary row.
struct ResumoRevendaChain : ResultTotalsChain
{
    Field& ID_UNIDADE() const;
    Field& DATA() const;
    Field& CODIGO_FAMILIA() const;
    Field& CODIGO_GRUPO() const;
    Field& FAMILIA() const;
    Field& GRUPO() const;
};

struct ResultadoRevendaChain : ProductChain
{
    Field& DATA() const;
    Field& ID_REVENDA_PRECO() const;
    Field& CUSTO_COMPRA() const;
    Field& P_MOD_REVENDA() const;
};

struct Resale
{
    RevendaChain Revenda;
    ResumoRevendaChain ResumoRevenda;
    Chain ResumoRevendaAcumulado;
    ResultadoRevendaChain ResultadoRevenda;
};

// The parameter set valid on the day, and the fields of its row the program reads, each named
// here once.
struct Parameters
{
    Chain Parametros;

    Field& TIPO_FECHAMENTO() const;        // "M": the unit closes by month
    Field& CRITERIO_MIUDOS() const;        // "A": the offal is credited to the slaughter
    Field& EXIBE_RENDIMENTO_ABATE() const; // the live-weight yield is shown
    Field& DESCRICAO_UNIDADE() const;
    Field& DBLINK() const;                 // the unit's database link, empty for the central one
    Field& TNSNAMES() const;
    Field& ID_BASE_CUSTO() const;
    Field& DATA_INICIAL_MES() const;
    Field& APROVEITAMENTO_RATEIO() const;  // how the by-products are apportioned
    Field& DATA_INICIO_SISTEMA() const;
    Field& ANALISE_CONDENACOES() const;
    // 1: the unit has the process (the main window's tabs, the generation's blocks).
    Field& U_ABATE_SUINO() const;
    Field& U_ABATE_BOVINO() const;
    Field& U_INDUSTRIALIZADO() const;
    Field& U_REVENDA() const;
};

// The day's price captures that may be undone.
struct HistoricoCustoChain : Chain
{
    Field& SELECIONADO() const;               // 1: the capture the user marked
    Field& ID_UNIDADE() const;
    Field& DATA_GERACAO_CUSTO() const;
    Field& DATA_HISTORICO() const;
    Field& USUARIO_HISTORICO() const;
};

struct LogCustoChain : Chain
{
    Field& DATA_HISTORICO() const;
    Field& USUARIO() const;
    Field& HISTORICO() const;
};

struct ClosingAndHistory
{
    Query& Q_DiasFechados;
    Query& Q_DiasAbertos;
    Query& Q_ValidaOP;
    Query& Q_ValidaAcertos;
    Query& Q_FecharCusto;
    Query& Q_DesfazerFechamento;
    HistoricoCustoChain HistoricoCusto;
    LogCustoChain LogCusto;
};

// The price tables of a kind.
struct TabelaCustoChain : Chain
{
    Field& NUMERO() const;
    Field& DESCRICAO() const;
    Field& SEQUENCIAL_TABELA_CUSTO() const;
    Field& SEQUENCIAL_TABELA_PRECO_BASE() const;
};

// A product list of a price table export (production or resale): the products with their
// price in the table and in its base table.
struct ProductListChain : Chain
{
    Field& CHECKBOX() const;                  // 1: the product is ticked
    Field& SEQUENCIAL_PRODUTO() const;
    Field& CODIGO_PRODUTO() const;
    Field& DESCRICAO_PRODUTO() const;
    Field& STATUS() const;
    Field& SEQUENCIAL_ITEM_PRECO() const;
    Field& VALOR_REFERENCIA() const;
    Field& STATUS_BASE() const;
    Field& SEQUENCIAL_ITEM_PRECO_BASE() const;
    Field& PRECO_MEDIO() const;
};

struct PriceTables
{
    TabelaCustoChain TabelaCusto;
    ProductListChain ExportarTabelaPreco;
    ProductListChain ExportarTabelaRevenda;
    Query& Upd_TabelaCusto;
    Query& Ins_TabelaCusto;
};

Slaughter defineSlaughter(TDataModule_Custo& module);
Production defineProduction(TDataModule_Custo& module);
Resale defineResale(TDataModule_Custo& module);
Parameters defineParameters(TDataModule_Custo& module);
ClosingAndHistory defineClosingAndHistory(TDataModule_Custo& module);
PriceTables definePriceTables(TDataModule_Custo& module);

} // namespace custos::data::catalogue
