// The first instance's endpoint. Connections are read without blocking as
// their bytes arrive; a request is carried out once it is complete, on the
// interface thread, so the windows it reaches are used on their own thread.
#include <tresk/core/processes/InstanceReceiver.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <tresk/core/processes/InstanceMessages.h>
#include <tresk/core/processes/InstanceSocket.h>
#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/ui/window/DescriptorWatch.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::processes {
namespace {

using files::FileDescriptor;

constexpr int kBacklog = 16;
// Connections that never complete their request are dropped, oldest first,
// once this many wait.
constexpr std::size_t kMaxConnections = 16;
constexpr std::size_t kReadPiece = 4096;

// Whether the peer closed its side, as a later instance that gave up does.
bool PeerHasLeft(int descriptor) {
    pollfd state{descriptor, POLLRDHUP, 0};
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void Deliver(HWND window, InstanceRequest& request) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(window));
    if (!request.commandLine) return;
    std::wstring& text = *request.commandLine;
    COPYDATASTRUCT data{static_cast<ULONG_PTR>(request.data), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)),
                        text.data()};
    SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

class Endpoint {
public:
    Endpoint(FileDescriptor listening, std::string path, HWND mainWindow)
        : m_listening(std::move(listening)), m_path(std::move(path)), m_mainWindow(mainWindow) {
        struct stat status;
        if (::stat(m_path.c_str(), &status) == 0) m_file = {status.st_dev, status.st_ino};
        m_watch = std::make_unique<ui::DescriptorWatch>(m_listening.Get(), [this] { AcceptWaiting(); });
    }

    // The socket's file goes with the endpoint, unless another one took its
    // place meanwhile.
    ~Endpoint() {
        struct stat status;
        if (::lstat(m_path.c_str(), &status) == 0 && status.st_dev == m_file.device && status.st_ino == m_file.inode) {
            ::unlink(m_path.c_str());
        }
    }

    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

private:
    struct Connection {
        FileDescriptor socket;
        std::string received;
        std::unique_ptr<ui::DescriptorWatch> watch;
    };
    using Connections = std::list<std::unique_ptr<Connection>>;

    void AcceptWaiting() {
        for (;;) {
            FileDescriptor socket(::accept4(m_listening.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!socket.IsOpen()) return;
            if (!PeerIsOwnUser(socket.Get())) continue;
            if (m_connections.size() >= kMaxConnections) m_connections.pop_front();
            auto connection = std::make_unique<Connection>();
            Connection* added = connection.get();
            connection->socket = std::move(socket);
            connection->watch = std::make_unique<ui::DescriptorWatch>(added->socket.Get(), [this, added] { Receive(added); });
            m_connections.push_back(std::move(connection));
        }
    }

    void Receive(Connection* connection) {
        const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                        [connection](const auto& entry) { return entry.get() == connection; });
        if (found == m_connections.end()) return;
        InstanceRequest request;
        const DecodeState state = ReadWaiting(*connection, request);
        if (state == DecodeState::Incomplete) return;
        // The connection leaves the list before its request is carried out:
        // what the request sets off may run the event loop, and with it the
        // endpoint's other callbacks.
        std::unique_ptr<Connection> finished = std::move(*found);
        m_connections.erase(found);
        if (state == DecodeState::Complete) CarryOut(finished->socket.Get(), request);
    }

    // Reads what has arrived; Invalid also for a peer that left before its
    // request was complete.
    static DecodeState ReadWaiting(Connection& connection, InstanceRequest& request) {
        char buffer[kReadPiece];
        for (;;) {
            const ssize_t count = ::recv(connection.socket.Get(), buffer, sizeof buffer, 0);
            if (count > 0) {
                connection.received.append(buffer, static_cast<std::size_t>(count));
                const DecodeState state = DecodeInstanceRequest(connection.received, request);
                if (state != DecodeState::Incomplete) return state;
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else {
                return count < 0 && errno == EAGAIN ? DecodeState::Incomplete : DecodeState::Invalid;
            }
        }
    }

    void CarryOut(int socket, InstanceRequest& request) {
        const HWND window = IsWindow(m_mainWindow) ? m_mainWindow : nullptr;
        if (request.kind == InstanceRequestKind::Quit) {
            if (window) PostMessageW(GetLastActivePopup(window), WM_QUIT, static_cast<WPARAM>(request.exitCode), 0);
            return;
        }
        if (PeerHasLeft(socket)) return;
        InstanceAnswer answer;
        if (window) {
            Deliver(window, request);
            answer = {true, static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(window))};
        }
        const std::string bytes = EncodeInstanceAnswer(answer);
        // The answer is smaller than any socket's buffer.
        [[maybe_unused]] const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    FileDescriptor m_listening;
    std::string m_path;
    struct {
        dev_t device = 0;
        ino_t inode = 0;
    } m_file;
    HWND m_mainWindow;
    std::unique_ptr<ui::DescriptorWatch> m_watch;
    Connections m_connections;
};

struct Endpoints {
    std::mutex lock;
    std::vector<std::unique_ptr<Endpoint>> open;
};

Endpoints& ProcessEndpoints() {
    static Endpoints endpoints;
    return endpoints;
}

// A socket file at the path that no one listens at any more is replaced;
// anything else there is left alone.
bool ClearStaleSocket(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
    return S_ISSOCK(status.st_mode) && ::unlink(path.c_str()) == 0;
}

FileDescriptor Listen(const std::string& path) {
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address || !ClearStaleSocket(path)) return FileDescriptor();
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen() || ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return FileDescriptor();
    }
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(socket.Get(), kBacklog) != 0) {
        ::unlink(path.c_str());
        return FileDescriptor();
    }
    return socket;
}

}  // namespace

bool ListenAsFirstInstance(const InstancePaths& paths, HWND mainWindow) {
    FileDescriptor listening = Listen(paths.endpoint);
    if (!listening.IsOpen()) return false;
    auto& endpoints = ProcessEndpoints();
    const std::lock_guard guard(endpoints.lock);
    endpoints.open.push_back(std::make_unique<Endpoint>(std::move(listening), paths.endpoint, mainWindow));
    return true;
}

}  // namespace tresk::processes
