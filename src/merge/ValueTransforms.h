#pragma once

#include <QString>
#include <QStringList>

// The exact text transforms of the merge: word removal, URL encoding and
// decoding, and URL-scheme recognition.
namespace qv {

// Removes every whole, blank-delimited occurrence of each listed word or
// phrase, without regard to letter case.
QString RemoveWords(const QString& text, const QStringList& words);

// URL-encodes merged text. `booQuery` keeps everything up to the first "?"
// and every "=" and "&" as they are; with `booKeepWhole` too, a text without
// "?" passes whole. A character is escaped by its Windows-1252 code ("%E9");
// the code page's printable 128 to 159 and characters it lacks by their UTF-8
// bytes ("%E2%82%AC"); control characters, C1 ones included, are dropped.
QString EncodeUrlText(const QString& text, bool booQuery, bool booKeepWhole);

// Decodes URL-encoded text pasted into the search box. With `pasted` not
// empty, the first occurrence of it at or after the 1-based `start` in `text`
// is decoded in place; otherwise the whole `text` is decoded.
QString DecodeUrlText(const QString& text, bool booQuery, const QString& pasted, int start);

// Both directions behind one entry point: mode "TO_CODES" or "FROM_CODES".
QString ConvertURLCodes(const QString& mode, bool booQuery, const QString& text, bool booKeepWhole,
                        const QString& pasted, int start);

// The recognised scheme the text begins with (after leading blanks), as
// written in the text, or "".
QString GetURLScheme(const QString& text);

} // namespace qv
