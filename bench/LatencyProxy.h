#pragma once
// A stand-in for a wide-area link between the program and the database server: a TCP proxy on
// 127.0.0.1 that forwards each connection to the server's Unix socket, holds every burst of
// bytes for half the round-trip latency in each direction (so that a question and its answer
// take one latency more), and counts the round trips: the client's bursts the server answers.
// Bytes keep their order in each direction. Runs on a thread of its own until destroyed.

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>

namespace custos::bench {

class LatencyProxy
{
public:
    // Forwards to the server socket at socketPath ("/folder/.s.PGSQL.5432").
    explicit LatencyProxy(const QString& socketPath);
    ~LatencyProxy();
    LatencyProxy(const LatencyProxy&) = delete;
    LatencyProxy& operator=(const LatencyProxy&) = delete;

    // The TCP port the proxy listens on (127.0.0.1).
    int port() const;

    // The round-trip latency added from now on (half each way).
    void setLatency(std::chrono::milliseconds roundTrip);
    // The round trips counted since the last reset.
    long roundTrips() const { return m_roundTrips.load(); }
    void resetRoundTrips() { m_roundTrips = 0; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::atomic<long> m_roundTrips{0};
};

} // namespace custos::bench
