#pragma once
namespace engine {

// Whether a physics query sees trigger volumes. Queries leave them out unless asked: a
// trigger marks a region (the bed's arrival zone), not something that blocks sight or
// stands in the way.
enum class QueryTriggers { Ignore, Include };

}  // namespace engine
