// The library's identity.
namespace k72058 {
const char* libraryName() { return "K72058"; }
}  // namespace k72058
