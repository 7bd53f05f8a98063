/*
 * Drives a paged device through a document's pages, and wraps that in a PDF file write. printPages
 * sets the device's layout from the document, then paints each page after resetting the painter to
 * the document's 96-per-inch unit; writePdf aims a PDF writer at a save file and commits it only
 * after every page was painted.
 */
#include "results/print/PagePrinting.h"

#include "results/export/ExportError.h"
#include "results/print/PrintDocument.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace custos::results {

void printPages(const PrintDocument& document, QPagedPaintDevice& device, int first, int last)
{
    // A negative last, or one past the end, means the final page; first is not clamped, so a first
    // past last throws.
    if (last < 0 || last >= document.pageCount())
        last = document.pageCount() - 1;
    if (document.pageCount() == 0 || first > last)
        throw ExportError(QStringLiteral("Não há páginas a imprimir."));
    device.setPageLayout(document.layout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ExportError(QStringLiteral("Não foi possível iniciar a impressão."));
    // Maps page pixels to device units: a 600-dpi printer gives 6.25, so 96 page pixels come out
    // one inch long.
    const double scale = device.logicalDpiX() / PrintDocument::pixelsPerInch;
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            throw ExportError(QStringLiteral("Não foi possível iniciar uma nova página."));
        painter.resetTransform();
        painter.scale(scale, scale);
        document.paintPage(painter, page);
    }
    painter.end();
}

void writePdf(const QString& fileName, const PrintDocument& document)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a throw
    // before it leaves any old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("Não foi possível criar o arquivo '%1': %2").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        // The pages' own unit: fonts given in points (a window's panels) then come out at the
        // size they have on the screen. The file's text and lines stay vectors.
        writer.setResolution(int(PrintDocument::pixelsPerInch));
        writer.setCreator(QStringLiteral("Varnelle CUSTOS"));
        writer.setTitle(document.heading().window);
        printPages(document, writer);
    }
    if (!file.commit())
        throw ExportError(QStringLiteral("Não foi possível gravar o arquivo '%1': verifique o espaço livre no disco.")
                              .arg(fileName));
}

} // namespace custos::results
