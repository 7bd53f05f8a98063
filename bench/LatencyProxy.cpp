#include "bench/LatencyProxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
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
    // Non-blocking, so a read or write that cannot proceed returns at once and no single link
    // stalls the thread that serves all of them.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Bytes read from one side, held until they are due at the other, then written as it takes them
// (the first due burst from dueOffset on).
struct Direction
{
    int from = -1;
    int to = -1;
    std::deque<std::pair<Clock::time_point, std::string>> held;
    std::deque<std::string> due;
    // Bytes of the front due burst already written, for when the socket took only part of a write.
    std::size_t dueOffset = 0;
    bool ended = false; // the sending side closed

    bool idle() const { return held.empty() && due.empty(); }
};

struct Link
{
    Direction toServer;
    Direction toClient;
    // Set by a client burst and cleared by the next server burst, which counts one round trip.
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
        // End of file or a real error ends this direction; EAGAIN and EINTR only mean there is
        // nothing to read now.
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
            // Two client bursts before one answer count a single round trip, and so does an answer
            // arriving in several bursts.
            ++*roundTrips;
        }
        d.held.emplace_back(Clock::now() + std::chrono::microseconds(halfDelayUs.load()), std::string(buffer, std::size_t(n)));
    }

    static void release(Direction& d, Clock::time_point now)
    {
        // Only the front is taken, so a burst never overtakes an older one, even after setLatency
        // lowers the delay.
        while (!d.held.empty() && d.held.front().first <= now) {
            d.due.push_back(std::move(d.held.front().second));
            d.held.pop_front();
        }
    }

    static void write(Direction& d)
    {
        while (!d.due.empty()) {
            const std::string& burst = d.due.front();
            const ssize_t n = ::write(d.to, burst.data() + d.dueOffset, burst.size() - d.dueOffset);
            // When nothing was taken, the rest waits for POLLOUT in a later turn.
            if (n <= 0)
                return;
            d.dueOffset += std::size_t(n);
            if (d.dueOffset == burst.size()) {
                d.due.pop_front();
                d.dueOffset = 0;
            }
        }
    }

    void run()
    {
        // Waits end when the bytes are due, not up to the kernel's default slack of 50 µs later.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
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
                // toClient uses the same two sockets, so closing toServer's two closes the whole
                // link.
                if ((link.toServer.ended && link.toServer.idle()) || (link.toClient.ended && link.toClient.idle())) {
                    ::close(link.toServer.from);
                    ::close(link.toServer.to);
                    it = links.erase(it);
                } else {
                    ++it;
                }
            }
            std::optional<Clock::time_point> firstDue;
            // Entries 0 and 1 are the wake pipe and the listener. Each link then adds four: client
            // read, server write, server read, client write.
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
            for (const auto& link : links) {
                for (Direction* d : {&link->toServer, &link->toClient}) {
                    if (!d->held.empty())
                        firstDue = firstDue ? std::min(*firstDue, d->held.front().first) : d->held.front().first;
                    // An ended side is no longer polled for input, and a write is awaited only
                    // while something is due.
                    fds.push_back({d->from, short(d->ended ? 0 : POLLIN), 0});
                    fds.push_back({d->to, short(d->due.empty() ? 0 : POLLOUT), 0});
                }
            }
            // To the nanosecond: a wait rounded up to whole milliseconds added up to a millisecond
            // to each leg of a round trip.
            timespec wait{};
            if (firstDue) {
                const auto ns = std::max<long long>(0, std::chrono::nanoseconds(*firstDue - Clock::now()).count());
                wait = {time_t(ns / 1000000000), long(ns % 1000000000)};
            }
            if (::ppoll(fds.data(), fds.size(), firstDue ? &wait : nullptr, nullptr) < 0 && errno != EINTR)
                return;
            // Any activity on the wake pipe, such as the destructor's byte, ends the thread.
            if (fds[0].revents)
                return;
            for (std::size_t i = 0; i < links.size(); ++i) {
                Link& link = *links[i];
                // Link i's client read is at 2 + 4i and its server read is two further on, so link
                // 1 uses entries 6 and 8.
                if (fds[2 + 4 * i].revents & (POLLIN | POLLHUP | POLLERR))
                    read(link, link.toServer, true);
                if (fds[2 + 4 * i + 2].revents & (POLLIN | POLLHUP | POLLERR))
                    read(link, link.toClient, false);
            }
            // Accepting after the reads keeps the new link's sockets, which are absent from fds,
            // out of the index arithmetic above.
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
    // Port 0 in the zeroed address lets the system choose a free port; port() reads it back.
    if (m_impl->listenFd < 0 || ::bind(m_impl->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_impl->listenFd, 16) != 0 || ::pipe(m_impl->wake) != 0)
        throw std::runtime_error("latency proxy: cannot listen on 127.0.0.1");
    // The thread starts last, once the socket, the pipe and the counter pointer are in place.
    m_impl->thread = std::thread([this] { m_impl->run(); });
}

LatencyProxy::~LatencyProxy()
{
    const char stop = 0;
    [[maybe_unused]] const auto written = ::write(m_impl->wake[1], &stop, 1);
    m_impl->thread.join();
    // The links are closed only after join, as they belong to the proxy thread while it runs.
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
    // The round trip is halved in microseconds: a 25 ms round trip holds each burst 12,500 µs.
    m_impl->halfDelayUs = std::chrono::duration_cast<std::chrono::microseconds>(roundTrip).count() / 2;
}

} // namespace custos::bench
