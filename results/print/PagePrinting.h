#pragma once
// A document's pages painted on a paged device (a printer, a PDF writer), and written as a PDF
// file that is put in place only when complete. A failure is an ExportError with the Portuguese
// message; any existing file of the name is then left as it was.

#include <QString>

class QPagedPaintDevice;

namespace custos::results {

class PrintDocument;

// Every page of document on device, in the document's page layout.
void printPages(const PrintDocument& document, QPagedPaintDevice& device);
void writePdf(const QString& fileName, const PrintDocument& document);

} // namespace custos::results
