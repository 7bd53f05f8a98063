#pragma once
// The dataset definitions of the cost data module, one function per area, each adding its
// datasets to the module as named children and handing them back as the area's typed handles:
// code reaches a dataset through its area (module.slaughter().AbateProduto.dataSet is
// CDS_AbateProduto), its name written once, where it is defined.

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

struct Slaughter
{
    Query& GetEmpresa;              // the session's company, CODIGO_EMPRESA
    QuerySource Moeda;              // Q_Moeda, DTS_Moeda
    Chain Abate;
    Chain AbateAcumulado;
    Chain Compra;
    Chain AbateProduto;
    Chain Abate_Produto_Nivel2;
    Chain CondenacaoMiudos;
    QuerySource Peso_Vivo;          // Q_Peso_Vivo, DS_Peso_Vivo

    // The session's company: GetEmpresa's CODIGO_EMPRESA.
    double codigoEmpresa() const;
};

struct Production
{
    Chain Industrializado;
    Chain Resultado;
    Chain ResultadoAcumulado;
    QuerySource ProcessosProducaoFamilia; // Q_ProcessosProducaoFamilia, DS_ProcessosProducaoFamilia
    Chain Resultado_DT;
    Chain MateriaPrima_DT;
    Chain Insumos;
    Chain ProducaoElaboracao;
    Chain CondenacaoDesossa;
};

struct Resale
{
    Chain Revenda;
    Chain ResumoRevenda;
    Chain ResumoRevendaAcumulado;
    Chain ResultadoRevenda;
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
};

struct ClosingAndHistory
{
    Query& Q_DiasFechados;
    Query& Q_DiasAbertos;
    Query& Q_ValidaOP;
    Query& Q_ValidaAcertos;
    Query& Q_FecharCusto;
    Query& Q_DesfazerFechamento;
    Chain HistoricoCusto;
    Chain LogCusto;
};

struct PriceTables
{
    Chain TabelaCusto;
    Chain ExportarTabelaPreco;
    Chain ExportarTabelaRevenda;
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
