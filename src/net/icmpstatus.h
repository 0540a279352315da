#pragma once

namespace vordana::net::icmpstatus {

// The status codes of an echo, as the Windows ICMP interface numbers them.
constexpr int Success = 0;
constexpr int DestNetUnreachable = 11002;
constexpr int DestHostUnreachable = 11003;
constexpr int DestProtUnreachable = 11004;
constexpr int DestPortUnreachable = 11005;
constexpr int PacketTooBig = 11009;
constexpr int RequestTimedOut = 11010;
constexpr int BadRoute = 11012;
constexpr int TtlExpiredTransit = 11013;
constexpr int TtlExpiredReassem = 11014;
constexpr int ParameterProblem = 11015;
constexpr int SourceQuench = 11016;
constexpr int BadDestination = 11018;
constexpr int GeneralFailure = 11050;

// The status for an ICMP error message (type, code) answering our request.
int fromIcmp(int type, int code);
// The status for a socket error number of a send, receive or connect.
int fromErrno(int error);

} // namespace vordana::net::icmpstatus
