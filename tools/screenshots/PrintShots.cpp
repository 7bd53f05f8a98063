// The print preview of the slaughter result on the demo's day at the page's width, the first
// page of its PDF file as poppler's pdftoppm renders it (skipped, with a note, without
// poppler-utils), and "Evolução do Mês" for the demo day's month.

#include "tools/screenshots/DemoSession.h"
#include "tools/screenshots/LoadedMenu.h"
#include "tools/screenshots/Shot.h"

#include "session/DBXConnection.h"
#include "results/print/PagePrinting.h"
#include "results/print/ResultPrint.h"
#include "results/SlaughterResult.h"
#include "results/charts/TF_EvolucaoMes.h"
#include "dayproc/TF_Menu.h"
#include "results/preview/TF_Visualizacao.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace custos::screenshots {

namespace {

results::PrintDocument slaughterPages()
{
    loadedMenu();
    results::SlaughterResult result(*demo().module, demo().day);
    result.open();
    return results::resultDocument(*demo().module, result);
}

std::unique_ptr<QWidget> preview()
{
    auto window = std::make_unique<results::TF_Visualizacao>(*demo().module, slaughterPages());
    window->findChild<QComboBox*>(QStringLiteral("cbZoom"))->setCurrentIndex(results::TF_Visualizacao::LarguraPagina);
    return window;
}

// The first page of the PDF file, rendered by pdftoppm at 110 pixels per inch.
std::unique_ptr<QWidget> pdfPage()
{
    auto label = std::make_unique<QLabel>();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("abate.pdf"));
    results::writePdf(pdf, slaughterPages());
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                              QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), pdf, folder.filePath(QStringLiteral("pagina"))});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        std::fprintf(stderr, "screenshots: pdftoppm (poppler-utils) is needed for the PDF page\n");
        label->setText(QStringLiteral("pdftoppm não encontrado"));
        return label;
    }
    label->setPixmap(QPixmap(folder.filePath(QStringLiteral("pagina.png"))));
    return label;
}

std::unique_ptr<QWidget> evolucaoMes()
{
    dayproc::TF_Menu& menu = loadedMenu();
    return std::make_unique<results::TF_EvolucaoMes>(demo().module->connection(), 1, demo().day, &menu);
}

} // namespace

std::vector<Shot> printShots()
{
    return {
        {QStringLiteral("F_Visualizacao.png"), QSize(1280, 900), preview},
        {QStringLiteral("Resultado_do_Abate_pagina1.png"), QSize(1286, 909), pdfPage},
        {QStringLiteral("F_EvolucaoMes.png"), QSize(1280, 860), evolucaoMes},
    };
}

} // namespace custos::screenshots
