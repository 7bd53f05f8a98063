#pragma once
// The demo with its closings (loadDemoWithClosings) in a database of its own and the analyst's
// main window over it, shown at the tests' size; the test picks the day (MenuDay::selectDay)
// once it is ready to answer the window's messages.

#include "tests/support/DemoDay.h"
#include "tests/support/TestDatabase.h"

#include "catalogue/DataModule_Custo.h"
#include "dayproc/TF_Menu.h"
#include "session/DBXConnection.h"

#include <memory>

namespace custos::test {

struct DemoMenu
{
    DemoMenu() : db(std::make_unique<TestDatabase>())
    {
        loadDemoWithClosings(*db);
        connection = db->connect(QStringLiteral("ANALISTA"));
        module = std::make_unique<data::TDataModule_Custo>(*connection);
        menu = std::make_unique<dayproc::TF_Menu>();
        menu->setModule(*module);
        menu->resize(1280, 900);
        menu->show();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<session::DBXConnection> connection;
    std::unique_ptr<data::TDataModule_Custo> module;
    std::unique_ptr<dayproc::TF_Menu> menu;
};

} // namespace custos::test
