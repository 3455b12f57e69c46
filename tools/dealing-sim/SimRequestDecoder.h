#pragma once

#include "SimCodePage.h"
#include "SimRequest.h"

// Decodes request bodies by the request layouts, independently of the client's builders.
class SimRequestDecoder
{
public:
    explicit SimRequestDecoder(const SimCodePage &codePage);

    SimRequest decode(int id, const QByteArray &body) const;
    // The proxy logon text "N/user/serverID/sessionID/name" without its length prefix.
    SimRequest decodeProxyLogon(const QByteArray &text) const;

    static QString nameOf(int id); // "" for an id that is no request
    static int bodyLength(int id); // -1 for an id that is no request

private:
    SimCodePage m_codePage;
};
