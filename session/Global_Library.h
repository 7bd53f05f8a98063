#pragma once
// The session module: created at start-up, it lives until the program ends. It owns the
// program's one connection, DBXConnection.

#include "session/DBXConnection.h"

#include <QObject>

namespace custos::session {

class Global_Library : public QObject
{
    Q_OBJECT
public:
    explicit Global_Library(QObject* parent = nullptr);
    ~Global_Library() override;

    // The session module of the running program (null before start-up has created it).
    static Global_Library* instance();

    DBXConnection& connection() { return *m_connection; }

private:
    DBXConnection* m_connection;
};

} // namespace custos::session
