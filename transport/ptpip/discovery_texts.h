#pragma once
// The texts of the discovery exchange.

namespace qln::ptpip {

inline constexpr const char* sCRLF = "\r\n";
inline constexpr const char* sDISCOVERY = "DISCOVERY ";
inline constexpr const char* sCAMERANAME = "* ";
inline constexpr const char* sHTTP = "HTTP/1.1";
inline constexpr const char* sHOST = "HOST: ";
inline constexpr const char* sMX = "MX: ";
inline constexpr const char* sMXSEND = "MX: 5";
inline constexpr const char* sSERVICE_VERSION = "SERVICE: DOLV/1.0";
inline constexpr const char* sNOTIFY = "NOTIFY ";
inline constexpr const char* sDSC = "DSC: ";
inline constexpr const char* sCAMERANAME_TITLE = "CAMERANAME: ";
inline constexpr const char* sSERVICE = "SERVICE: DOLV";
inline constexpr const char* sREPLY_OK = "HTTP/1.1 200 OK\r\n";
inline constexpr const char* sREPLY_NG = "HTTP/1.1 403 Forbidden\r\n";
inline constexpr const char* sIP_DELIM = ",";
inline constexpr const char* sCLASS_DELIM = ".";

}  // namespace qln::ptpip
