#pragma once
// The file dialog that chooses the sheet of reference prices (.xlsx or .csv). Tests answer it
// through a hook.

#include <QString>
#include <functional>

class QWidget;

namespace custos::parameters {

// The file chosen, empty when the user cancels.
QString chooseSheetFile(QWidget* parent);

// While a hook is installed, chooseSheetFile shows nothing and returns what the hook answers.
class ScopedSheetFileHook
{
public:
    explicit ScopedSheetFileHook(std::function<QString()> hook);
    ~ScopedSheetFileHook();
    ScopedSheetFileHook(const ScopedSheetFileHook&) = delete;
    ScopedSheetFileHook& operator=(const ScopedSheetFileHook&) = delete;

private:
    std::function<QString()> m_previous;
};

} // namespace custos::parameters
