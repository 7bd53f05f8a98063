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

struct Parameters
{
    Chain Parametros;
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
