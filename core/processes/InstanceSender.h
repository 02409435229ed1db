// A later instance's side of the instance endpoint: finding a first instance
// of the same user and handing it a request. Waits run on the tick clock.
// Internal to the library.
#pragma once

#include <optional>
#include <string>

#include <tresk/core/processes/InstanceMessages.h>
#include <tresk/platform/base/Types.h>

namespace tresk::processes {

// Whether a process of the user's listens at the endpoint.
bool FirstInstanceListens(const std::string& endpoint);
// Hands the request over and waits for the answer, both together at most
// `milliseconds` (INFINITE: without limit); none when there is no first
// instance of the user's, or it did not answer in time.
std::optional<InstanceAnswer> AskFirstInstance(const std::string& endpoint, const InstanceRequest& request,
                                               DWORD milliseconds);
// Hands the request over without waiting for an answer.
void TellFirstInstance(const std::string& endpoint, const InstanceRequest& request);

}  // namespace tresk::processes
