#pragma once
// The API info table: for each function the front may reach, its API code, exported name and
// argument signature. The front resolves the name in the module; a code without a row is not served.
#include <cstddef>
#include <span>

class CAPIInfo {
 public:
  constexpr CAPIInfo(long apiCode, const char* name, const char* signature)
      : m_lApiCode(apiCode), m_pName(name), m_pSignature(signature) {}
  constexpr virtual ~CAPIInfo() {}

  long m_lApiCode;
  const char* m_pName;
  const char* m_pSignature;
};

namespace module {

// Longest exported name a row may carry; the front's buffers are 256 bytes.
inline constexpr std::size_t kMaxApiNameLength = 43;
inline constexpr std::size_t kApiInfoTextSize = 256;

// This module's table, defined by the module's generated table unit.
std::span<const CAPIInfo> ApiInfoTable();

// The first row with apiCode, or null.
const CAPIInfo* FindApiInfo(long apiCode);

}  // namespace module
