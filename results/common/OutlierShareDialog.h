#pragma once
// "Ferramentas" > "Variação Máxima do Preço...": asks the user for the share, in percent, by
// which a typed price may differ from the original price before it is confirmed (PriceOutlier),
// and remembers it for the user.

class QWidget;

namespace custos::results {

// Shows the question modally over parent; OK keeps the share typed, Cancel changes nothing.
void askOutlierShare(QWidget* parent);

} // namespace custos::results
