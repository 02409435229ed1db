// Connecting to a first instance and talking to it. The endpoint's peer must
// run as the same user as the caller, so a command line never goes to
// anyone else.
#include <tresk/core/processes/InstanceSender.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <tresk/core/processes/InstanceSocket.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/Threads.h>

namespace tresk::processes {
namespace {

using files::FileDescriptor;

// Performs the caller's side of one exchange over a non-blocking Unix socket: connect, check the
// peer's user, send the encoded request and, if wanted, read the fixed-size answer. Sending and
// receiving try the call first and wait in AwaitReady only when it reports EAGAIN. One absolute
// deadline is handed through both steps, so time spent sending shortens the time left for the
// answer.
constexpr ULONGLONG kWaitSliceMilliseconds = 10;
constexpr ULONGLONG kNoDeadline = std::numeric_limits<ULONGLONG>::max();

ULONGLONG DeadlineIn(DWORD milliseconds) {
    // A wait of 0 sets the deadline to the present tick, so the first AwaitReady fails, but bytes
    // that move without blocking still go through.
    return milliseconds == INFINITE ? kNoDeadline : GetTickCount64() + milliseconds;
}

// Waits until the descriptor is ready for `events`; false once the
// deadline has passed.
bool AwaitReady(int descriptor, short events, ULONGLONG deadline) {
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        // The cast cannot overflow: a finite slice is at most 10 ms, so 25 ms left are polled as
        // about 10, 10 and 5. Without a deadline, -1 lets poll sleep until an event or a signal.
        const int slice = deadline == kNoDeadline ? -1 : static_cast<int>(std::min(deadline - now, kWaitSliceMilliseconds));
        pollfd ready{descriptor, events, 0};
        const int result = ::poll(&ready, 1, slice);
        // POLLERR and POLLHUP also count as ready; the next send or recv then reports the failure.
        if (result > 0) return true;
        if (result < 0 && errno != EINTR) return false;
    }
}

// A connection to the endpoint's listener of the user's; none when there is
// none. `busy` tells whether a listener was there but had no room for one
// more connection.
FileDescriptor Connect(const std::string& endpoint, bool* busy = nullptr) {
    const std::optional<sockaddr_un> address = SocketAddress(endpoint);
    if (!address) return FileDescriptor();
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) return socket;
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        // A non-blocking connect to a Unix socket gives EAGAIN when the listener's backlog is
        // full; a missing file or a dead listener gives another error.
        if (busy) *busy = errno == EAGAIN;
        return FileDescriptor();
    }
    return PeerIsOwnUser(socket.Get()) ? std::move(socket) : FileDescriptor();
}

bool SendAll(int descriptor, std::string_view bytes, ULONGLONG deadline) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL a peer that closed early would raise SIGPIPE, which by default ends
        // the process.
        const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            if (!AwaitReady(descriptor, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<InstanceAnswer> ReceiveAnswer(int descriptor, ULONGLONG deadline) {
    std::string received;
    while (received.size() < kInstanceAnswerBytes) {
        char buffer[kInstanceAnswerBytes];
        const ssize_t count = ::recv(descriptor, buffer, kInstanceAnswerBytes - received.size(), 0);
        if (count > 0) {
            received.append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            if (!AwaitReady(descriptor, POLLIN, deadline)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return DecodeInstanceAnswer(received);
}

}  // namespace

bool FirstInstanceListens(const std::string& endpoint) {
    bool busy = false;
    // Connect has to run before `busy` is read, which the order of || guarantees.
    return Connect(endpoint, &busy).IsOpen() || busy;
}

std::optional<InstanceAnswer> AskFirstInstance(const std::string& endpoint, const InstanceRequest& request,
                                               DWORD milliseconds) {
    const ULONGLONG deadline = DeadlineIn(milliseconds);
    const FileDescriptor socket = Connect(endpoint);
    if (!socket.IsOpen() || !SendAll(socket.Get(), EncodeInstanceRequest(request), deadline)) return std::nullopt;
    return ReceiveAnswer(socket.Get(), deadline);
}

void TellFirstInstance(const std::string& endpoint, const InstanceRequest& request) {
    const FileDescriptor socket = Connect(endpoint);
    // The socket closes right after sending. The receiver carries out a Quit even so, but drops an
    // Activate whose peer has left, so an activation belongs in AskFirstInstance.
    if (socket.IsOpen()) SendAll(socket.Get(), EncodeInstanceRequest(request), DeadlineIn(INFINITE));
}

}  // namespace tresk::processes
