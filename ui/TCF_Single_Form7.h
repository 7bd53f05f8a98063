#pragma once
// Single-record window: the base window with the "&Sair" button and the window's context menu
// ("Localizar" F9, "Limpar Filtro" F10, "&Sair" Ctrl+F4). No window of the program searches
// its records, so the two search items stay hidden.

#include "ui/TCF_Global_Form7.h"

class QAction;

namespace custos::ui {

class TCF_Single_Form7 : public TCF_Global_Form7
{
    Q_OBJECT
public:
    explicit TCF_Single_Form7(QWidget* parent = nullptr);

private:
    QToolButton* m_sair;
};

} // namespace custos::ui
