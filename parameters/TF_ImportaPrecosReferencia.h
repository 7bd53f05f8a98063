#pragma once
// "Importar Preços de Referência": the preview of a sheet's reference prices, each line new,
// changed, unchanged or refused with its reason and its line number. "&Gravar" is offered only
// when no line is refused and something changes; accepting the window is the user's choice to
// write (the caller still asks before it writes).

#include "parameters/ReferencePriceImport.h"
#include "ui/TCF_Single_Form7.h"

namespace custos::parameters {

class TF_ImportaPrecosReferencia : public ui::TCF_Single_Form7
{
    Q_OBJECT
public:
    TF_ImportaPrecosReferencia(const ImportPreview& preview, QWidget* parent = nullptr);
};

} // namespace custos::parameters
