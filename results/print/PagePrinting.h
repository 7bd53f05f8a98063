#pragma once
// A document's pages painted on a paged device (a printer, a PDF writer), and written as a PDF
// file that is put in place only when complete. A failure is an ExportError with the Portuguese
// message; any existing file of the name is then left as it was.

#include <QString>

class QPagedPaintDevice;

namespace custos::results {

class PrintDocument;

// The pages first to last (from 0; -1: to the end) of document on device, in the document's
// page layout.
void printPages(const PrintDocument& document, QPagedPaintDevice& device, int first = 0, int last = -1);
void writePdf(const QString& fileName, const PrintDocument& document);

} // namespace custos::results
