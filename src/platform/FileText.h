#pragma once

#include <QByteArray>
#include <QString>

// The text of the simulators' text files: Windows-1252, or UTF-16LE after a
// byte-order mark (FF FE). A UTF-16 file's odd last byte is no text.
namespace platform::filetext {

// Whether the bytes begin with the UTF-16LE byte-order mark.
bool hasUtf16Bom(QByteArrayView bytes);

// The file's text: UTF-16LE after the mark (an odd last byte left out), else
// Windows-1252.
QString decode(QByteArrayView bytes);

// Appends the text as UTF-16LE code units.
void appendUtf16(QByteArray& out, QStringView text);

} // namespace platform::filetext
