// Parse, serialize, parse again: the serializer's output must always read
// back, and with \u decoding on, read back to the same text.

#include "json/json_document.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool decode = data[0] & 1;
    const bool indented = (data[0] & 2) && size < 4096; // indentation grows with depth squared
    const QByteArray text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    JsonDocument doc;
    int code = 0;
    int pos = 0;
    const bool ok = doc.parse(text, decode, &code, &pos);
    if (ok != (code == 0) || pos < 0 || pos > text.size())
        std::abort();
    if (!ok) {
        // Whatever was built before the error must still serialize and read back.
        const QByteArray partial = doc.toJsonUtf8();
        JsonDocument again;
        if (!partial.isEmpty() && !again.parse(partial, decode))
            std::abort();
        return 0;
    }

    const QByteArray first = doc.toJsonUtf8({}, indented);
    JsonDocument second;
    if (!second.parse(first, decode))
        std::abort();
    const QByteArray compact = doc.toJsonUtf8();
    if (decode && second.toJsonUtf8() != compact)
        std::abort();

    // The same text as UTF-16, through a copy, a merge and a lookup.
    JsonDocument fromText;
    if (!fromText.parse(QString::fromUtf8(compact), decode))
        std::abort();
    JsonDocument clone = doc.cloneAt({});
    clone.mergeJson({}, QString::fromUtf8(compact), decode);
    if (clone.toJsonUtf8().isEmpty())
        std::abort();
    (void)doc.getText(QString::fromUtf8(text.left(64)));
    return 0;
}
