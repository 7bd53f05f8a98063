// bench_export: a grid's export view of 100,000 rows x 40 columns grouped by two levels, with
// group footers and the footer, written as a workbook sheet by the program's writer against
// plain libxlsxwriter (constant-memory mode too) writing the same cells with no formats, in
// the same run, alternating, medians of five. Memory: the peak resident size the writer adds
// over what the process held before it (the view included), at half the rows and at all of
// them: the constant-memory mode keeps it from growing with the rows. Last, the export as the
// windows run it: the lines made one at a time while written, its time and the memory it adds.

#include "bench/Figures.h"
#include "bench/SampleProducts.h"

#include "ui/grid/ExportView.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "ui/grid/MemoryRowSource.h"
#include "results/export/Workbook.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

using namespace custos::grid;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRows = 100000;
constexpr int kNumericFields = 34;

// The same cells as the program's sheet, written with no formats, widths or frozen panes.
void writePlain(const QString& fileName, const ExportView& view)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(fileName.toUtf8().constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Plano");
    lxw_row_t row = 0;
    for (const ExportBand& b : view.bands)
        worksheet_write_string(sheet, row, lxw_col_t(b.firstColumn), b.caption.toUtf8().constData(), nullptr);
    ++row;
    for (std::size_t c = 0; c < view.columns.size(); ++c)
        worksheet_write_string(sheet, row, lxw_col_t(c), view.columns[c].caption.toUtf8().constData(), nullptr);
    ++row;
    for (const ExportLine& line : view.lines) {
        if (line.kind == ExportLine::GroupRow)
            worksheet_write_string(sheet, row, 0, line.groupText.toUtf8().constData(), nullptr);
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const ExportCell& cell = line.cells[c];
            if (view.columns[c].numeric || line.kind != ExportLine::Row) {
                if (!cell.value.isNull())
                    worksheet_write_number(sheet, row, lxw_col_t(c), cell.value.toDouble(), nullptr);
            } else if (view.columns[c].kind == FieldKind::DateTime && !cell.value.isNull()) {
                const QDateTime d = cell.value.toDateTime();
                lxw_datetime date = {d.date().year(), d.date().month(), d.date().day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &date, nullptr);
            } else if (!cell.text.isEmpty()) {
                worksheet_write_string(sheet, row, lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
            }
        }
        ++row;
    }
    workbook_close(book);
}

long statusKb(const char* key)
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The peak resident size a write adds over the size before it, in MiB: the memory freed before
// is handed back to the system and the kernel's peak reset first.
double addedPeakMiB(const std::function<void()>& write)
{
    malloc_trim(0);
    QFile reset("/proc/self/clear_refs");
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    reset.close();
    const long before = statusKb("VmRSS:");
    write();
    return double(statusKb("VmHWM:") - before) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    MemoryRowSource source;
    custos::bench::SampleProducts sample;
    sample.addLeadingFields(source);
    source.addField("DATA_PRODUCAO", FieldKind::DateTime);
    source.addField("OBSERVACAO", FieldKind::Text);
    for (int i = 0; i < kNumericFields; ++i)
        source.addField(QString("VALOR_%1").arg(i), FieldKind::Number,
                        i % 5 == 4 ? "#,0.00 %" : i % 3 == 0 ? "#,0.000" : "#,0.00");
    const QDateTime day(QDate(2026, 12, 10), QTime(0, 0), Qt::UTC);
    source.load(kRows, [&](int r, int f) -> QVariant {
        if (f < sample.leadingFields)
            return sample.leading(r, f);
        if (f == sample.leadingFields)
            return day.addDays(-int(sample.random() % 30));
        if (f == sample.leadingFields + 1)
            return r % 7 == 0 ? QString("revisar") : QString();
        return double(sample.random() % 1000000) / 100.0;
    });

    GridView view;
    QList<GridBand*> bands;
    for (int b = 0; b < 4; ++b)
        bands << view.addBand(QString("Banda %1").arg(b));
    bands.first()->setFixed(GridBand::Fixed::Left);
    bands[2]->setHeaderStyle(SharedStyles::cxStyle7());
    for (int f = 0; f < source.fieldCount(); ++f) {
        GridColumn* c = view.addColumn(source.fieldName(f), source.fieldName(f), bands[f < 4 ? 0 : 1 + f % 3], 60 + f % 5 * 10);
        if (f % 4 == 1)
            c->setContentStyle(f % 8 == 1 ? SharedStyles::cxStyle7() : SharedStyles::cxStyle8());
        if (f >= 6 && f % 2 == 0) {
            const GridSummary s{c, {}, f % 3 == 0 ? "#,0.000" : "#,0.00", Qt::AlignRight | Qt::AlignVCenter, {}};
            view.model().addFooterSummary(s);
            view.model().addGroupSummary(s);
        }
    }
    view.setGroupRowStyle(SharedStyles::cxStyle2());
    view.setFooterStyle(SharedStyles::cxStyle4());
    view.setFooterVisible(true);
    view.model().setSorting({{"CODIGO_PRODUTO"}});
    view.model().setGrouping({{view.column("LINHA_PRODUCAO"), Qt::AscendingOrder}, {view.column("DESCRICAO_GRUPO"), Qt::AscendingOrder}});
    view.resize(1600, 900);
    view.setSource(&source);

    const auto built = Clock::now();
    const ExportView full = view.exportView();
    const double buildMs = custos::bench::ms(Clock::now() - built);
    ExportView half = full;
    half.lines.resize(half.lines.size() / 2);
    std::printf("bench_export: %d rows x %d columns, two grouping levels, %zu lines\n", kRows,
                int(full.columns.size()), full.lines.size());

    QTemporaryDir dir;
    const QString ours = dir.filePath("programa.xlsx"), plain = dir.filePath("simples.xlsx");
    const double halfPeak = addedPeakMiB([&] { custos::results::writeWorkbook(ours, {{"Custo-Produtos", &half}}); });
    const double fullPeak = addedPeakMiB([&] { custos::results::writeWorkbook(ours, {{"Custo-Produtos", &full}}); });
    // Wall time and the processor time of this process (on a shared machine the wall time
    // carries the waits for a core).
    std::vector<double> oursMs, plainMs, oursCpu, plainCpu;
    for (int round = 0; round < 5; ++round) {
        auto t = Clock::now();
        double c = cpuMs();
        custos::results::writeWorkbook(ours, {{"Custo-Produtos", &full}});
        oursMs.push_back(custos::bench::ms(Clock::now() - t));
        oursCpu.push_back(cpuMs() - c);
        t = Clock::now();
        c = cpuMs();
        writePlain(plain, full);
        plainMs.push_back(custos::bench::ms(Clock::now() - t));
        plainCpu.push_back(cpuMs() - c);
    }
    const double oursMedian = custos::bench::median(oursMs), plainMedian = custos::bench::median(plainMs);
    const double oursCpuMedian = custos::bench::median(oursCpu), plainCpuMedian = custos::bench::median(plainCpu);
    // What the window's export does: the lines made as they are written, none held.
    const auto t = Clock::now();
    const double streamedPeak = addedPeakMiB([&] {
        const ExportView streamed = streamExportView(view);
        custos::results::writeWorkbook(ours, {{"Custo-Produtos", &streamed}});
    });
    const double streamedMs = custos::bench::ms(Clock::now() - t);
    const double processPeak = double(statusKb("VmHWM:")) / 1024.0;

    std::printf("export view built (not part of the write)    %8.0f ms\n", buildMs);
    std::printf("workbook writer, to a finished file          %8.0f ms   target < 5000 ms\n", oursMedian);
    std::printf("plain libxlsxwriter, same cells, no formats  %8.0f ms\n", plainMedian);
    std::printf("ratio writer / plain                         %8.2f      target < 1.30\n", oursMedian / plainMedian);
    std::printf("processor time: writer %.0f ms, plain %.0f ms, ratio %.2f\n", oursCpuMedian, plainCpuMedian,
                oursCpuMedian / plainCpuMedian);
    std::printf("file sizes: writer %lld KiB, plain %lld KiB\n", QFile(ours).size() / 1024, QFile(plain).size() / 1024);
    std::printf("peak memory the writer adds, %6zu lines    %8.1f MiB\n", half.lines.size(), halfPeak);
    std::printf("peak memory the writer adds, %6zu lines    %8.1f MiB\n", full.lines.size(), fullPeak);
    std::printf("process peak (grid and held view included)   %8.1f MiB\n", processPeak);
    std::printf("streamed export (view made while written)    %8.0f ms, adds %.1f MiB at its peak\n", streamedMs, streamedPeak);
    return 0;
}
