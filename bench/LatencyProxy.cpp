#include "bench/LatencyProxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace custos::bench {

namespace {

using Clock = std::chrono::steady_clock;

void nonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Bytes read from one side, held until they are due at the other, then written as it takes them.
struct Direction
{
    int from = -1;
    int to = -1;
    std::deque<std::pair<Clock::time_point, std::string>> held;
    std::string due;
    bool ended = false; // the sending side closed

    bool idle() const { return held.empty() && due.empty(); }
};

struct Link
{
    Direction toServer;
    Direction toClient;
    bool awaitingAnswer = false;
};

} // namespace

struct LatencyProxy::Impl
{
    int listenFd = -1;
    int wake[2] = {-1, -1};
    std::string socketPath;
    std::atomic<long long> halfDelayUs{0};
    std::vector<std::unique_ptr<Link>> links;
    std::thread thread;
    std::atomic<long>* roundTrips = nullptr;

    void accept()
    {
        const int client = ::accept(listenFd, nullptr, nullptr);
        if (client < 0)
            return;
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        const int on = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        nonBlocking(client);
        nonBlocking(server);
        auto link = std::make_unique<Link>();
        link->toServer.from = link->toClient.to = client;
        link->toServer.to = link->toClient.from = server;
        links.push_back(std::move(link));
    }

    // Passes on what the sending side has, noting a round trip when the server answers.
    void read(Link& link, Direction& d, bool fromClient)
    {
        char buffer[65536];
        const ssize_t n = ::read(d.from, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            d.ended = true;
            return;
        }
        if (n < 0)
            return;
        if (fromClient) {
            link.awaitingAnswer = true;
        } else if (link.awaitingAnswer) {
            link.awaitingAnswer = false;
            ++*roundTrips;
        }
        d.held.emplace_back(Clock::now() + std::chrono::microseconds(halfDelayUs.load()), std::string(buffer, std::size_t(n)));
    }

    static void release(Direction& d, Clock::time_point now)
    {
        while (!d.held.empty() && d.held.front().first <= now) {
            d.due += d.held.front().second;
            d.held.pop_front();
        }
    }

    static void write(Direction& d)
    {
        while (!d.due.empty()) {
            const ssize_t n = ::write(d.to, d.due.data(), d.due.size());
            if (n <= 0)
                return;
            d.due.erase(0, std::size_t(n));
        }
    }

    void run()
    {
        for (;;) {
            const Clock::time_point now = Clock::now();
            for (const auto& link : links) {
                for (Direction* d : {&link->toServer, &link->toClient}) {
                    release(*d, now);
                    write(*d);
                }
            }
            // A link whose side closed goes once what that side sent has been passed on.
            for (auto it = links.begin(); it != links.end();) {
                Link& link = **it;
                if ((link.toServer.ended && link.toServer.idle()) || (link.toClient.ended && link.toClient.idle())) {
                    ::close(link.toServer.from);
                    ::close(link.toServer.to);
                    it = links.erase(it);
                } else {
                    ++it;
                }
            }
            int timeout = -1;
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
            for (const auto& link : links) {
                for (Direction* d : {&link->toServer, &link->toClient}) {
                    if (!d->held.empty()) {
                        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(d->held.front().first - now).count();
                        timeout = timeout < 0 ? int(wait) : std::min(timeout, int(wait));
                    }
                    fds.push_back({d->from, short(d->ended ? 0 : POLLIN), 0});
                    fds.push_back({d->to, short(d->due.empty() ? 0 : POLLOUT), 0});
                }
            }
            if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
                return;
            if (fds[0].revents)
                return;
            for (std::size_t i = 0; i < links.size(); ++i) {
                Link& link = *links[i];
                if (fds[2 + 4 * i].revents & (POLLIN | POLLHUP | POLLERR))
                    read(link, link.toServer, true);
                if (fds[2 + 4 * i + 2].revents & (POLLIN | POLLHUP | POLLERR))
                    read(link, link.toClient, false);
            }
            if (fds[1].revents & POLLIN)
                accept();
        }
    }
};

LatencyProxy::LatencyProxy(const QString& socketPath) : m_impl(std::make_unique<Impl>())
{
    m_impl->socketPath = socketPath.toStdString();
    m_impl->roundTrips = &m_roundTrips;
    m_impl->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_impl->listenFd < 0 || ::bind(m_impl->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_impl->listenFd, 16) != 0 || ::pipe(m_impl->wake) != 0)
        throw std::runtime_error("latency proxy: cannot listen on 127.0.0.1");
    m_impl->thread = std::thread([this] { m_impl->run(); });
}

LatencyProxy::~LatencyProxy()
{
    const char stop = 0;
    [[maybe_unused]] const auto written = ::write(m_impl->wake[1], &stop, 1);
    m_impl->thread.join();
    for (const auto& link : m_impl->links) {
        ::close(link->toServer.from);
        ::close(link->toServer.to);
    }
    ::close(m_impl->listenFd);
    ::close(m_impl->wake[0]);
    ::close(m_impl->wake[1]);
}

int LatencyProxy::port() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(m_impl->listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void LatencyProxy::setLatency(std::chrono::milliseconds roundTrip)
{
    m_impl->halfDelayUs = std::chrono::duration_cast<std::chrono::microseconds>(roundTrip).count() / 2;
}

} // namespace custos::bench
