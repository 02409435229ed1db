// What both sides of the instance endpoint need of its Unix socket: the
// address of a path and the check that the peer runs as the same user.
// Internal to the library.
#pragma once

#include <sys/un.h>

#include <optional>
#include <string>

namespace tresk::processes {

// None for a path too long for a socket's address.
std::optional<sockaddr_un> SocketAddress(const std::string& path);
// Whether the process at the other end of a connected socket runs as the
// calling process's user.
bool PeerIsOwnUser(int socket);

}  // namespace tresk::processes
