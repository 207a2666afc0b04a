/*
 * Builds a live network whose client pointer and wait callback share one CurlNetClient, so either
 * keeps it alive.
 */
#include <memory>

#include "platform/net/curl/curl_net_client.hpp"
#include "sim_net_client.hpp"

namespace prism {

SimLiveNetwork MakeSimLiveNetwork() {
    auto curl = std::make_shared<CurlNetClient>();
    return {curl, [curl](double maxSeconds) { return curl->WaitUntilIdle(maxSeconds); }};
}

}  // namespace prism
