// Binds the engine of QLNPTPIP.dylib to the network back end.
#include "network_backend.h"

namespace qln {

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<ptpip::NetworkBackend>(); }

// The network library delivers no camera events.
bool LibraryDeliversEvents() { return false; }

}  // namespace qln
