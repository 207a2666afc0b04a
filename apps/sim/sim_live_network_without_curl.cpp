/*
 * Throws on every call, so asking for a live network ends in this error.
 */
#include <stdexcept>

#include "sim_net_client.hpp"

namespace prism {

SimLiveNetwork MakeSimLiveNetwork() {
    throw std::runtime_error("--leaderboard needs the libcurl network backend, which this build lacks");
}

}  // namespace prism
