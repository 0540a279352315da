/*
 * Maps the two kinds of echo failure onto the status codes of icmpstatus.h: an ICMP error message
 * answering the request, and a socket error number.
 */
#include "icmpstatus.h"

#include <cerrno>
#include <netinet/ip_icmp.h>

namespace vordana::net::icmpstatus {

int fromIcmp(int type, int code)
{
    switch (type) {
    case ICMP_DEST_UNREACH:
        switch (code) {
        case ICMP_NET_UNREACH:
            return DestNetUnreachable;
        case ICMP_PROT_UNREACH:
            return DestProtUnreachable;
        case ICMP_PORT_UNREACH:
            return DestPortUnreachable;
        case ICMP_FRAG_NEEDED:
            return PacketTooBig;
        case ICMP_SR_FAILED:
            return BadRoute;
        default:
            // Unlisted unreachable codes, the host code included, count as host unreachable.
            return DestHostUnreachable;
        }
    case ICMP_TIME_EXCEEDED:
        // Only a reassembly timeout gets its own status; any other time-exceeded code counts as
        // expiry in transit.
        return code == ICMP_EXC_FRAGTIME ? TtlExpiredReassem : TtlExpiredTransit;
    case ICMP_PARAMETERPROB:
        return ParameterProblem;
    case ICMP_SOURCE_QUENCH:
        return SourceQuench;
    default:
        return GeneralFailure;
    }
}

int fromErrno(int error)
{
    switch (error) {
    case ENETUNREACH:
        return DestNetUnreachable;
    case EHOSTUNREACH:
        return DestHostUnreachable;
    case ECONNREFUSED:
        return DestPortUnreachable;
    case EMSGSIZE:
        return PacketTooBig;
    case ETIMEDOUT:
        return RequestTimedOut;
    default:
        // Any unlisted error number, EACCES included, becomes GeneralFailure.
        return GeneralFailure;
    }
}

} // namespace vordana::net::icmpstatus
