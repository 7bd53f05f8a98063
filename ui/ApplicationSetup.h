#pragma once
// What each program of the system sets up as soon as its application object exists (the
// application object sets the C library's locale from the environment):
// - the C library's numeric locale goes back to "C", so that anything a C function writes for a
//   file, a statement or another program has a decimal point, whatever the user's locale;
// - Qt's own texts (message box buttons, the file dialog) are Portuguese, from the translations
//   Debian installs with Qt (qt6-translations-l10n). Without them Qt's English texts stay.

class QCoreApplication;

namespace custos::ui {

void setUpApplication(QCoreApplication& application);

} // namespace custos::ui
