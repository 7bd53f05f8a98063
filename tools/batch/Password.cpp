/*
 * Gets the batch password from the CUSTOS_PASSWORD environment variable when it is set, and
 * otherwise by prompting on the terminal with echo turned off. Terminal owns the /dev/tty
 * descriptor. EchoOff lives in a narrower scope inside it, so the saved settings are put back
 * before the descriptor closes.
 */
#include "tools/batch/Password.h"

#include "tools/batch/BatchOptions.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace custos::batch {

namespace {

// The terminal's echo off while the object lives.
class EchoOff
{
public:
    explicit EchoOff(int terminal) : m_terminal(terminal)
    {
        // Only settings that could be read are restored later. If the descriptor is not a
        // terminal, tcgetattr fails, m_saved stays false and nothing is changed.
        m_saved = tcgetattr(terminal, &m_previous) == 0;
        if (m_saved) {
            termios quiet = m_previous;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // TCSAFLUSH discards input that arrived before the prompt, so earlier keystrokes do
            // not become part of the password.
            tcsetattr(terminal, TCSAFLUSH, &quiet);
        }
    }
    ~EchoOff()
    {
        if (m_saved)
            tcsetattr(m_terminal, TCSAFLUSH, &m_previous);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_terminal;
    termios m_previous{};
    bool m_saved = false;
};

class Terminal
{
public:
    // /dev/tty is opened instead of stdin, so the prompt still reaches the user when the standard
    // streams are redirected. O_NOCTTY keeps it from becoming the controlling terminal, and a
    // failed open leaves -1.
    Terminal() : m_fd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~Terminal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

void writeAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // An error or a zero-byte write gives up on the rest of the text without reporting it.
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

QString readPassword()
{
    if (const char* fromEnvironment = std::getenv("CUSTOS_PASSWORD"))
        return QString::fromLocal8Bit(fromEnvironment);
    const Terminal terminal;
    if (terminal.fd() < 0)
        throw UsageError(QStringLiteral("Senha não informada: defina CUSTOS_PASSWORD ou execute num terminal."));
    writeAll(terminal.fd(), "Senha: ");
    std::string line;
    {
        const EchoOff quiet(terminal.fd());
        char c = 0;
        // Reading stops at a newline, at end of file or on an error. The newline is dropped, but a
        // carriage return would be kept.
        while (::read(terminal.fd(), &c, 1) == 1 && c != '\n')
            line += c;
    }
    // With echo off, the user's Enter did not move the cursor, so this ends the prompt line.
    writeAll(terminal.fd(), "\n");
    return QString::fromLocal8Bit(line);
}

} // namespace custos::batch
