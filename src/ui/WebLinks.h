#pragma once

#include <QString>

namespace qv {

// What the maker's web addresses are built from.
struct WebFacts {
    QString webSite;       // gstrWebSite, the maker's host
    QString productNumber; // gstrProductNumber, "17"
    QString majorVersion;  // gstrMajorVersion, "1"
};

// The Help menu's pages: "HOME", "HELP" or "LICENSE" (compared exactly);
// empty for any other page.
QString WebPageAddress(const QString& page, const WebFacts& facts);

// Where the web-site link of the About box and the splash leads.
QString WebSiteLinkAddress(const QString& webSite);

// The About box's copyright line: the copyright text, then the build.
QString CopyrightLine(const QString& copyright, const QString& revision);

} // namespace qv
