// Printing a result on the demo's data (unit 1, 15/03/2024) at each scale: the slaughter result
// and the production family with the most products, each opened as "Imprimir..." and
// custos-batch print open it, then its pages laid out (the grids' lines read once) and written
// as a PDF file, beside the workbook export of the same grids in the same run, in turns,
// medians of five. Prints the lines, the pages and the file's size.
//
//   bench_print [scale...]   default: 1 18; needs eval "$(db/server env)"

#include "data/ClientDataSet.h"
#include "results/export/GridWorkbook.h"
#include "results/print/PagePrinting.h"
#include "results/ProductionResult.h"
#include "results/print/ResultPrint.h"
#include "bench/ResultWindowRounds.h"
#include "results/SlaughterResult.h"
#include "bench/WindowBenchMain.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace custos;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 5;

double largestFamily(const test::TestDatabase& db)
{
    return db
        .scalar(QStringLiteral("select p.id_familia from velko_cst.industrial i, velko_cst.industrial_produto p"
                               " where p.id_industrial = i.id_industrial and i.id_unidade = 1 and i.data = '2024-03-15'"
                               " group by p.id_familia order by count(*) desc, 1 limit 1"))
        .toDouble();
}

void measureResult(const char* name, data::TDataModule_Custo& module, const results::ResultData& result)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("resultado.pdf"));
    const QString xlsx = folder.filePath(QStringLiteral("resultado.xlsx"));
    std::vector<double> layout, write, workbook;
    int pages = 0, lines = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        const results::PrintDocument document = results::resultDocument(module, result);
        const auto laidOut = Clock::now();
        results::writePdf(pdf, document);
        const auto written = Clock::now();
        results::writeGridsToWorkbook(xlsx, result.exportedGrids());
        const auto exported = Clock::now();
        layout.push_back(bench::ms(laidOut - start));
        write.push_back(bench::ms(written - laidOut));
        workbook.push_back(bench::ms(exported - written));
        pages = document.pageCount();
    }
    for (const results::ExportedGrid& g : result.printed().grids)
        lines += int(grid::buildExportView(*g.grid).lines.size());
    const double print = bench::median(layout) + bench::median(write);
    std::printf("  %-28s %6d lines %5d pages %8.0f KB | print %8.1f ms (layout %7.1f, PDF %8.1f) | "
                "workbook %7.1f ms | print/workbook %.2f\n",
                name, lines, pages, QFileInfo(pdf).size() / 1024.0, print, bench::median(layout),
                bench::median(write), bench::median(workbook), print / bench::median(workbook));
}

void measure(int scale)
{
    bench::DemoDayMenu demo(scale, "bench_print");
    data::TDataModule_Custo& module = *demo.module;
    std::printf("scale %d\n", scale);
    {
        results::SlaughterResult slaughter(module, test::kDemoDay);
        slaughter.open();
        measureResult("Resultado do Abate", module, slaughter);
    }
    const double familia = largestFamily(demo.db);
    const data::catalogue::ResultadoChain& resultado = module.production().Resultado;
    resultado.dataSet.locate(resultado.ID_FAMILIA(), familia);
    results::ProductionResult production(module, test::kDemoDay);
    production.open();
    measureResult(qPrintable(QStringLiteral("Resultado ") + production.familyName()), module, production);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::measureAtScales(argc, argv, {1, 18}, "bench_print",
                                  "Printing a result of unit 1 on 15/03/2024 as a PDF file: medians of 5, "
                                  "beside the workbook export of the same grids",
                                  measure);
}
