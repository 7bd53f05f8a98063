/*
 * Defines every edited column of a parameter set and of its six child tables, as static lists
 * built on first call. Small helpers fill in each Column's label and kind. setFieldGroups holds
 * the set's columns grouped by topic. setColumns flattens them into pointers into that static
 * list, so the pointers stay valid for the rest of the program. childTable picks one of six tables
 * by the ChildKind's value, and brazilianStates gives the state codes with their names.
 */
#include "parameters/ParameterSetCatalogue.h"

namespace custos::parameters {

namespace {

// Labels are read as UTF-8 because the literals hold accented Portuguese.
Column number(const char* name, const char* label) { return {name, QString::fromUtf8(label), ValueKind::Number}; }
Column percent(const char* name, const char* label) { return {name, QString::fromUtf8(label), ValueKind::Percent}; }
Column integer(const char* name, const char* label) { return {name, QString::fromUtf8(label), ValueKind::Integer}; }
Column date(const char* name, const char* label) { return {name, QString::fromUtf8(label), ValueKind::Date}; }
// Only text takes a width; number, percent, integer and date leave it at 0.
Column text(const char* name, const char* label, int width) { return {name, QString::fromUtf8(label), ValueKind::Text, width}; }
// Every code column gets width 2. Numeric marks a code stored as a number: the maintenance binds
// "1" as 1.0 and reads 1.0 back as "1".
Column code(const char* name, const char* label, std::vector<CodeMeaning> codes, bool numeric = false)
{
    Column c{name, QString::fromUtf8(label), ValueKind::Code, 2, std::move(codes)};
    c.numericCode = numeric;
    return c;
}
// A lookup column has width 0 and no codes; its Lookup says which list of names it chooses from.
Column lookup(const char* name, const char* label, Lookup from)
{
    Column c{name, QString::fromUtf8(label), ValueKind::Lookup};
    c.lookup = from;
    return c;
}

// A function, not a constant: the statements built from the catalogue read it while the
// program's constants are being made.
std::vector<CodeMeaning> priceCriteria() { return {{"M", "Preço Médio"}, {"R", "Tabela Referência"}}; }

} // namespace

const std::vector<FieldGroup>& setFieldGroups()
{
    // Built once on first call and kept until the program ends, so every reference and pointer
    // into it stays valid. The order of the groups, and of the columns within each group, is the
    // order setColumns returns. The maintenance binds, reads and lists the history in that order.
    // Codes marked numeric are the ones with digit codes: CRITERIO_APURACAO_ABATE,
    // EXIBE_RENDIMENTO_ABATE and VALIDACAO_ACERTO_PENDENTE. Letter codes such as CRITERIO_MIUDOS's
    // A and N stay text.
    static const std::vector<FieldGroup> groups{
        {"Geral",
         {text("PERIODO", "Mês de referência", 7), integer("ID_UNIDADE_ABATE", "Unidade de abate"),
          number("DIAS_PRODUCAO", "Dias de produção"), number("ADMINISTRATIVO", "Administrativo (/kg)"),
          percent("MARGEM_SEGURANCA", "Margem de segurança")}},
        {"Abate",
         {number("MOD_ABATE", "MOD abate (/kg)"), number("CIF_ABATE", "CIF abate (/kg)"),
          number("DIAS_PRODUCAO_ABATE", "Dias de produção do abate"), percent("APROVEITAMENTO_ABATE", "Aproveitamento do abate"),
          number("RASTREABILIDADE", "Rastreabilidade"),
          code("CRITERIO_APURACAO_ABATE", "Apuração do abate",
               {{"1", "Acertos fechados e faturados"}, {"2", "Acertos independente de fechados"}}, true),
          code("EXIBE_RENDIMENTO_ABATE", "Indicadores de rendimento", {{"0", "Não exibe"}, {"1", "Exibe"}}, true)}},
        {"Miúdos",
         {number("MOD_MIUDOS", "MOD miúdos (/kg)"), number("CIF_MIUDOS", "CIF miúdos (/kg)"),
          code("CRITERIO_MIUDOS", "Resultado dos miúdos", {{"A", "Creditado ao abate"}, {"N", "Apurado à parte"}})}},
        {"Desossa",
         {number("MOD_DESOSSA", "MOD desossa (/kg)"), number("CIF_DESOSSA", "CIF desossa (/kg)"),
          percent("APROVEITAMENTO_DESOSSA", "Aproveitamento da desossa")}},
        {"Tendal e subprodutos",
         {number("MOD_TENDAL", "MOD tendal (/kg)"), number("CIF_TENDAL", "CIF tendal (/kg)"),
          number("MOD_SUBPRODUTO", "MOD subprodutos (/kg)"), number("CIF_SUBPRODUTO", "CIF subprodutos (/kg)")}},
        {"Produção",
         {number("MOD_INDUSTRIALIZADO", "MOD industrializados (/kg)"), number("CIF_INDUSTRIALIZADO", "CIF industrializados (/kg)")}},
        {"Revenda",
         {number("MOD_REVENDA", "MOD revenda (/kg)"), number("CIF_REVENDA", "CIF revenda (/kg)"),
          number("DIAS_PRODUCAO_REVENDA", "Dias de produção da revenda")}},
        {"Frete e exportação",
         {number("FRETE", "Frete (/kg)"), number("FRETE_EXPORTACAO", "Frete de exportação (/kg)"),
          number("DESPESA_EXPORTACAO", "Despesa de exportação (/kg)"), number("PROCESSO_EXPORTACAO", "Processo de exportação (/kg)"),
          number("SEGURO_CARGA", "Seguro de carga")}},
        {"Compra",
         {number("FRETE_COMPRA", "Frete de compra"), number("COMISSAO_COMPRA", "Comissão de compra")}},
        {"Critérios e modos",
         {code("CRITERIO_RATEIO", "Critério de rateio", priceCriteria()),
          code("CRITERIO_RECEITA", "Critério de receita", priceCriteria()),
          code("CRITERIO_DATA_OP", "Data das ordens de produção", {{"E", "Data de encerramento"}, {"P", "Data de programação"}}),
          integer("CRITERIO_MP", "Critério de matéria-prima"), integer("CRITERIO_MOD", "Critério de MOD"),
          integer("CRITERIO_CIF", "Critério de CIF"), text("MODO_CUSTO_INDIRETO", "Modo do custo indireto", 2),
          text("CUSTO_EMBALAGEM", "Custo da embalagem", 2), date("PRECO_MEDIO_INICIAL", "Preço médio desde"),
          date("PRECO_MEDIO_FINAL", "Preço médio até")}},
        {"Fechamento",
         {code("TIPO_FECHAMENTO", "Tipo de fechamento", {{"D", "Diário"}, {"M", "Mensal"}}),
          code("VALIDACAO_ACERTO_PENDENTE", "Ordens de compra não processadas",
               {{"1", "Bloqueiam o fechamento"}, {"2", "Avisam no fechamento"}, {"0", "Não são verificadas"}}, true)}},
    };
    return groups;
}

std::vector<const Column*> setColumns()
{
    // Each pointer refers to a Column inside the static groups, not to a copy, so callers may keep
    // it and compare it by address.
    std::vector<const Column*> all;
    for (const FieldGroup& group : setFieldGroups())
        for (const Column& c : group.columns)
            all.push_back(&c);
    return all;
}

const ChildTable& childTable(ChildKind kind)
{
    // The entries run in the enum's order (Markets, ProductMarkets, GroupMarkets, States,
    // References, Lines), because the return indexes by the kind's value. Each entry gives the
    // table, its key column, the sequence for new keys, the grid's caption and the columns besides
    // the key and ID_BASE_CUSTO. PRODUTO_MERCADO and BASE_CUSTO_GRUPO repeat the price criteria
    // codes of the set, and States chooses a UF by name.
    static const std::array<ChildTable, kChildKinds> tables{{
        {ChildKind::Markets, "BASE_CUSTO_MERCADO", "ID_BASE_CUSTO_MERCADO", "SQ_BASE_CUSTO_MERCADO", "Mercados",
         {lookup("ID_MERCADO", "Mercado", Lookup::Market), percent("ICMS", "ICMS"), percent("PIS_COFINS", "PIS/Cofins"),
          percent("OUTROS_TRIBUTOS", "Outros tributos"), percent("SEGURO_CARGA", "Seguro de carga"),
          percent("COMISSAO", "Comissão"), number("FRETE", "Frete (/kg)"),
          number("DESPESA_EXPORTACAO", "Despesa exportação (/kg)"), number("PROCESSO_EXPORTACAO", "Processo exportação (/kg)")}},
        {ChildKind::ProductMarkets, "PRODUTO_MERCADO", "ID_PRODUTO_MERCADO", "SQ_PRODUTO_MERCADO", "Exceções por produto",
         {lookup("ID_PRODUTO", "Produto", Lookup::Product), lookup("ID_MERCADO", "Mercado", Lookup::Market),
          percent("ICMS_DEB", "ICMS débito"), percent("ICMS_CRE", "ICMS crédito"), percent("COMISSAO", "Comissão"),
          percent("PIS_COFINS", "PIS/Cofins"), percent("OUTROS_TRIBUTOS", "Outros tributos"), number("FRETE", "Frete (/kg)"),
          number("DESPESA_EXPORTACAO", "Despesa exportação (/kg)"), number("PROCESSO_EXPORTACAO", "Processo exportação (/kg)"),
          number("MOD", "MOD (/kg)"), number("CIF", "CIF (/kg)"), number("ADMINISTRATIVO", "Administrativo (/kg)"),
          code("CRITERIO_RATEIO", "Critério de rateio", priceCriteria()),
          code("CRITERIO_RECEITA", "Critério de receita", priceCriteria())}},
        {ChildKind::GroupMarkets, "BASE_CUSTO_GRUPO", "ID_BASE_CUSTO_GRUPO", "SQ_BASE_CUSTO_GRUPO", "Exceções por família ou grupo",
         {lookup("CODIGO_FAMILIA", "Família", Lookup::Family), lookup("CODIGO_GRUPO", "Grupo", Lookup::Group),
          lookup("ID_MERCADO", "Mercado", Lookup::Market), percent("ICMS_DEB", "ICMS débito"), percent("ICMS_CRE", "ICMS crédito"),
          percent("PIS_COFINS", "PIS/Cofins"), percent("OUTROS_TRIBUTOS", "Outros tributos"), number("FRETE", "Frete (/kg)"),
          number("DESPESA_EXPORTACAO", "Despesa exportação (/kg)"), number("PROCESSO_EXPORTACAO", "Processo exportação (/kg)"),
          percent("COMISSAO", "Comissão"), number("MOD", "MOD (/kg)"), number("CIF", "CIF (/kg)"),
          number("ADMINISTRATIVO", "Administrativo (/kg)"), code("CRITERIO_RATEIO", "Critério de rateio", priceCriteria()),
          code("CRITERIO_RECEITA", "Critério de receita", priceCriteria())}},
        {ChildKind::States, "BASE_CUSTO_UF", "ID_BASE_CUSTO_UF", "SQ_BASE_CUSTO_UF", "Crédito de ICMS por estado",
         {lookup("UF", "Estado", Lookup::State), percent("APROVEITAMENTO_CREDITO", "Aproveitamento do crédito")}},
        {ChildKind::References, "BASE_CUSTO_REFERENCIA", "ID_BASE_CUSTO_REFERENCIA", "SQ_BASE_CUSTO_REFERENCIA",
         "Preços de referência",
         {lookup("ID_PRODUTO", "Produto", Lookup::Product), number("PRECO_UNITARIO", "Preço unitário")}},
        {ChildKind::Lines, "BASE_CUSTO_LINHA", "ID_BASE_CUSTO_LINHA", "SQ_BASE_CUSTO_LINHA", "Linhas de produção",
         {lookup("ID_LINHA", "Linha", Lookup::Line), number("MOD_LINHA", "MOD (/kg)"), number("CIF_LINHA", "CIF (/kg)"),
          number("DIAS_PRODUCAO_LINHA", "Dias de produção"), number("ADMINISTRATIVO", "Administrativo (/kg)")}},
    }};
    // Indexes by the enum's value: ChildKind::States is 3 and gets the BASE_CUSTO_UF entry.
    return tables[std::size_t(kind)];
}

const std::vector<CodeMeaning>& brazilianStates()
{
    // The 27 federative units. Each code is the two-letter text kept in the UF column, and each
    // meaning is the name a user chooses by.
    static const std::vector<CodeMeaning> states{
        {"AC", "Acre"}, {"AL", "Alagoas"}, {"AP", "Amapá"}, {"AM", "Amazonas"}, {"BA", "Bahia"}, {"CE", "Ceará"},
        {"DF", "Distrito Federal"}, {"ES", "Espírito Santo"}, {"GO", "Goiás"}, {"MA", "Maranhão"}, {"MT", "Mato Grosso"},
        {"MS", "Mato Grosso do Sul"}, {"MG", "Minas Gerais"}, {"PA", "Pará"}, {"PB", "Paraíba"}, {"PR", "Paraná"},
        {"PE", "Pernambuco"}, {"PI", "Piauí"}, {"RJ", "Rio de Janeiro"}, {"RN", "Rio Grande do Norte"},
        {"RS", "Rio Grande do Sul"}, {"RO", "Rondônia"}, {"RR", "Roraima"}, {"SC", "Santa Catarina"}, {"SP", "São Paulo"},
        {"SE", "Sergipe"}, {"TO", "Tocantins"}};
    return states;
}

} // namespace custos::parameters
