// The instance endpoint's socket addresses and peers.
#include <tresk/core/processes/InstanceSocket.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace tresk::processes {

// Fills in the Unix socket address of a path, which must leave room for its terminating zero, and
// compares a connected peer's user with the caller's.
std::optional<sockaddr_un> SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool PeerIsOwnUser(int socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // A failed query counts as a foreign peer.
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::geteuid();
}

}  // namespace tresk::processes
