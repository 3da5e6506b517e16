#include "ETPictureFileCheck.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// After <cstdio>: the library's headers use FILE.
#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr unsigned char PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The bytes of a picture, taken in order: from memory, or from a file read
// in pieces as the walk needs them (at most a limit of bytes).
class PictureFileCheckInput
{
public:
    explicit PictureFileCheckInput(QByteArrayView bytes)
        : m_data(bytes.data())
        , m_end(bytes.size())
    {
    }

    PictureFileCheckInput(int descriptor, qint64 limit)
        : m_descriptor(descriptor)
        , m_left(limit + 1)
        , m_buffer(64 * 1024)
    {
    }

    // The first bytes (at most count), before anything is taken.
    QByteArrayView head(qsizetype count)
    {
        if (m_at == m_end)
            refill();
        return QByteArrayView(m_data, std::min(count, m_end));
    }

    // The next byte, -1 at the end.
    int take()
    {
        if (m_at == m_end && !refill())
            return -1;
        return static_cast<unsigned char>(m_data[m_at++]);
    }

    // The next byte without taking it, -1 at the end.
    int peek()
    {
        if (m_at == m_end && !refill())
            return -1;
        return static_cast<unsigned char>(m_data[m_at]);
    }

    // Passes over count bytes; false when the input ends before.
    bool skip(qint64 count)
    {
        while (count > 0) {
            if (m_at == m_end && !refill())
                return false;
            const qint64 step = std::min<qint64>(count, m_end - m_at);
            m_at += step;
            count -= step;
        }
        return true;
    }

    // Passes over everything up to and including the next byte of the
    // value; false when none comes.
    bool skipPast(unsigned char value)
    {
        for (;;) {
            if (m_at == m_end && !refill())
                return false;
            const void* found = std::memchr(m_data + m_at, value, size_t(m_end - m_at));
            if (found) {
                m_at = static_cast<const char*>(found) - m_data + 1;
                return true;
            }
            m_at = m_end;
        }
    }

    // How many bytes were taken or passed over so far.
    qint64 position() const { return m_base + m_at; }

    // Whether the walk ended for another reason than the input's end: the
    // file held more than the limit, or could not be read on. Its answer
    // then tells nothing.
    bool cutOff() const { return m_cutOff; }

private:
    bool refill()
    {
        if (m_descriptor < 0 || m_cutOff)
            return false;
        const qint64 wanted = std::min<qint64>(qint64(m_buffer.size()), m_left);
        ssize_t got = -1;
        do {
            got = ::read(m_descriptor, m_buffer.data(), size_t(wanted));
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            m_cutOff = true;
        if (got <= 0)
            return false;
        m_left -= got;
        // A byte beyond the limit: the file is larger than it may be.
        if (m_left <= 0) {
            m_cutOff = true;
            return false;
        }
        m_base += m_end;
        m_data = m_buffer.data();
        m_at = 0;
        m_end = got;
        return true;
    }

    const char* m_data = nullptr;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
    // The bytes of the file before those in the buffer.
    qint64 m_base = 0;
    int m_descriptor = -1;
    qint64 m_left = 0;
    std::vector<char> m_buffer;
    bool m_cutOff = false;
};

// Markers without a length: the restart markers, TEM and a second SOI.
bool pictureFileCheckStandalone(int marker)
{
    return (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01;
}

// The fewest bytes the scans of a Huffman-coded frame can take: every 8 × 8
// block of its widest component costs at least one bit. Zero for frames
// of other codings (arithmetic coding can take less) and unknown frames.
qint64 pictureFileCheckLeastScanBytes(int marker, QByteArrayView header)
{
    if ((marker != 0xC0 && marker != 0xC1 && marker != 0xC2) || header.size() < 5)
        return 0;
    const auto byte = [header](qsizetype at) { return qint64(static_cast<unsigned char>(header.at(at))); };
    const qint64 height = (byte(1) << 8) | byte(2);
    const qint64 width = (byte(3) << 8) | byte(4);
    return ((width + 7) / 8) * ((height + 7) / 8) / 8;
}

// From behind the start-of-image marker to the end-of-image marker.
bool pictureFileCheckJpegIsDamaged(PictureFileCheckInput& in)
{
    // A frame whose size its file cannot hold (a header that claims far
    // more pixels than were ever written) is as damaged as one cut short.
    qint64 leastBytes = 0;
    // Whether the 0xFF before the next marker was taken already (the end of
    // an entropy-coded scan).
    bool atMarker = false;
    for (;;) {
        // As the decoder does, bytes before a marker are passed over.
        if (!atMarker && !in.skipPast(0xFF))
            return true;
        atMarker = false;
        int marker = in.take();
        while (marker == 0xFF)
            marker = in.take();
        if (marker < 0)
            return true;
        if (marker == 0xD9)
            return in.position() < leastBytes;
        if (marker == 0x00 || pictureFileCheckStandalone(marker))
            continue;
        const int high = in.take();
        const int low = in.take();
        if (low < 0)
            return true;
        const int length = (high << 8) | low;
        if (length < 2)
            return true;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // A frame header: its precision, height and width first.
            char header[5] = {};
            qsizetype got = 0;
            for (; got < qsizetype(sizeof header) && got < length - 2; ++got) {
                const int value = in.take();
                if (value < 0)
                    return true;
                header[got] = char(value);
            }
            leastBytes = std::max(leastBytes, pictureFileCheckLeastScanBytes(marker, QByteArrayView(header, got)));
            if (!in.skip(length - 2 - got))
                return true;
            continue;
        }
        if (!in.skip(length - 2))
            return true;
        if (marker != 0xDA)
            continue;
        // The scan's entropy-coded data runs to the next marker: a 0xFF
        // not followed by a stuffed zero or a restart marker.
        for (;;) {
            if (!in.skipPast(0xFF))
                return true;
            const int following = in.peek();
            if (following < 0)
                return true;
            if (following == 0xFF)
                continue;
            if (following == 0x00 || (following >= 0xD0 && following <= 0xD7)) {
                in.take();
                continue;
            }
            break;
        }
        atMarker = true;
    }
}

// From behind the signature to the end chunk.
bool pictureFileCheckPngIsDamaged(PictureFileCheckInput& in)
{
    // Each chunk: length, type, data, checksum.
    for (;;) {
        quint32 length = 0;
        char type[4] = {};
        for (int i = 0; i < 8; ++i) {
            const int byte = in.take();
            if (byte < 0)
                return true;
            if (i < 4)
                length = (length << 8) | quint32(byte);
            else
                type[i - 4] = char(byte);
        }
        if (!in.skip(qint64(length) + 4))
            return true;
        if (std::memcmp(type, "IEND", 4) == 0)
            return false;
    }
}

bool pictureFileCheckIsDamaged(PictureFileCheckInput& in)
{
    const QByteArrayView head = in.head(qsizetype(sizeof PngSignature));
    if (head.size() >= 3 && head.startsWith("\xFF\xD8\xFF")) {
        in.skip(2);
        return pictureFileCheckJpegIsDamaged(in);
    }
    const QByteArrayView png(reinterpret_cast<const char*>(PngSignature), sizeof PngSignature);
    if (head.startsWith(png)) {
        in.skip(png.size());
        return pictureFileCheckPngIsDamaged(in);
    }
    return false;
}


// The decode of hasCorruptData. Plain data only: the library leaves its
// functions by a long jump, past every frame between the setjmp and it.
struct PictureFileCheckDecode
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    std::jmp_buf jump;
    jpeg_source_mgr source;
    // The file read in pieces (descriptor >= 0) into the buffer, else the
    // bytes in memory as the buffer; handed to the library from at to end.
    int descriptor = -1;
    const JOCTET* buffer = nullptr;
    size_t bufferSize = 0;
    size_t at = 0;
    size_t end = 0;
    bool memoryGiven = false;
    // The file could not be read on: the answer tells nothing.
    bool unreadable = false;
    // The library met coded data it could not make sense of.
    bool corrupt = false;
    bool created = false;
};

// The library is handed at most this many bytes at a time: below 512 bytes
// it decodes each block with its careful path, which reports a code no
// table holds (its fast path takes such a code for a zero in silence).
constexpr size_t PictureFileCheckDecodeSlice = 256;

// The largest memory one decode may take (a progressive file keeps all its
// coefficients): beyond it the library gives up, and the file is not judged.
constexpr long PictureFileCheckDecodeMemory = 512L * 1024 * 1024;

PictureFileCheckDecode* pictureFileCheckDecodeOf(j_common_ptr info)
{
    // The error manager is the decode's own; the record holds it.
    return reinterpret_cast<PictureFileCheckDecode*>(reinterpret_cast<char*>(info->err)
                                                     - offsetof(PictureFileCheckDecode, error));
}

void pictureFileCheckErrorExit(j_common_ptr info)
{
    std::longjmp(pictureFileCheckDecodeOf(info)->jump, 1);
}

// The library's warnings that mean the coded data is damaged; the others
// (an unknown JFIF revision, a colour profile it does not take, bytes
// after the last scan) leave the picture whole. The first one ends the
// decode: the answer is known.
void pictureFileCheckMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    const int code = info->err->msg_code;
    bool corrupt = code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE
        || code == JWRN_MUST_RESYNC || code == JWRN_JPEG_EOF;
    // Bytes the decoder passed over before a restart marker: its data and
    // the markers are out of step.
    if (code == JWRN_EXTRANEOUS_DATA) {
        const int marker = info->err->msg_parm.i[1];
        corrupt = marker >= 0xD0 && marker <= 0xD7;
    }
    if (!corrupt)
        return;
    PictureFileCheckDecode* decode = pictureFileCheckDecodeOf(info);
    decode->corrupt = true;
    std::longjmp(decode->jump, 1);
}

void pictureFileCheckInitSource(j_decompress_ptr) {}

void pictureFileCheckTermSource(j_decompress_ptr) {}

// The next piece of the file; at its end an end-of-image marker, as the
// library's own sources do, with the warning of a file cut short.
boolean pictureFileCheckFillInput(j_decompress_ptr info)
{
    auto* decode = reinterpret_cast<PictureFileCheckDecode*>(reinterpret_cast<char*>(info->src)
                                                             - offsetof(PictureFileCheckDecode, source));
    if (decode->at == decode->end) {
        ssize_t got = 0;
        if (decode->descriptor >= 0) {
            do {
                got = ::read(decode->descriptor, const_cast<JOCTET*>(decode->buffer), decode->bufferSize);
            } while (got < 0 && errno == EINTR);
            if (got < 0) {
                decode->unreadable = true;
                std::longjmp(decode->jump, 1);
            }
        } else if (!decode->memoryGiven) {
            decode->memoryGiven = true;
            got = ssize_t(decode->bufferSize);
        }
        decode->at = 0;
        decode->end = size_t(got);
    }
    if (decode->at == decode->end) {
        static const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};
        info->src->next_input_byte = endOfImage;
        info->src->bytes_in_buffer = 2;
        WARNMS(info, JWRN_JPEG_EOF);
        return TRUE;
    }
    const size_t slice = std::min(PictureFileCheckDecodeSlice, decode->end - decode->at);
    info->src->next_input_byte = decode->buffer + decode->at;
    info->src->bytes_in_buffer = slice;
    decode->at += slice;
    return TRUE;
}

void pictureFileCheckSkipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        (void)(*source->fill_input_buffer)(info);
    }
    source->next_input_byte += size_t(count);
    source->bytes_in_buffer -= size_t(count);
}

// Decodes the whole JPEG at an eighth of its size; false when the decode
// could not be run to its end for another reason than corrupt data.
bool pictureFileCheckRunDecode(PictureFileCheckDecode* d)
{
    d->info.err = jpeg_std_error(&d->error);
    d->error.error_exit = pictureFileCheckErrorExit;
    d->error.emit_message = pictureFileCheckMessage;
    if (setjmp(d->jump))
        return false;
    jpeg_create_decompress(&d->info);
    d->created = true;
    d->info.mem->max_memory_to_use = PictureFileCheckDecodeMemory;
    d->source.init_source = pictureFileCheckInitSource;
    d->source.fill_input_buffer = pictureFileCheckFillInput;
    d->source.skip_input_data = pictureFileCheckSkipInput;
    d->source.resync_to_restart = jpeg_resync_to_restart;
    d->source.term_source = pictureFileCheckTermSource;
    d->source.next_input_byte = nullptr;
    d->source.bytes_in_buffer = 0;
    d->info.src = &d->source;
    if (jpeg_read_header(&d->info, TRUE) != JPEG_HEADER_OK)
        return false;
    d->info.scale_num = 1;
    d->info.scale_denom = 8;
    d->info.do_fancy_upsampling = FALSE;
    d->info.do_block_smoothing = FALSE;
    d->info.dct_method = JDCT_IFAST;
    // Grey output spares the colour conversion where the library can give it.
    if (d->info.jpeg_color_space == JCS_YCbCr || d->info.jpeg_color_space == JCS_GRAYSCALE)
        d->info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&d->info);
    const size_t row = size_t(d->info.output_width) * size_t(d->info.output_components);
    JSAMPARRAY rows = (*d->info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d->info), JPOOL_IMAGE,
                                                   JDIMENSION(std::max<size_t>(row, 1)), 1);
    while (d->info.output_scanline < d->info.output_height) {
        if (jpeg_read_scanlines(&d->info, rows, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&d->info);
    return true;
}

bool pictureFileCheckHasCorruptData(int descriptor, const uchar* data, size_t length)
{
    PictureFileCheckDecode d;
    std::memset(&d.info, 0, sizeof d.info);
    std::vector<JOCTET> buffer(descriptor >= 0 ? 64 * 1024 : 0);
    d.descriptor = descriptor;
    d.buffer = descriptor >= 0 ? buffer.data() : data;
    d.bufferSize = descriptor >= 0 ? buffer.size() : length;
    (void)pictureFileCheckRunDecode(&d);
    if (d.created)
        jpeg_destroy_decompress(&d.info);
    return d.corrupt && !d.unreadable;
}

bool pictureFileCheckIsJpeg(QByteArrayView head)
{
    return head.size() >= 3 && head.startsWith("\xFF\xD8\xFF");
}

} // namespace

bool ETPictureFileCheck::isDamaged(const QString& path)
{
    // Opened without waiting (a FIFO would wait for a writer) and judged by
    // what was opened, which cannot change in between.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const auto closeDescriptor = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0
        || info.st_size > MaximumFileBytes)
        return false;
    (void)::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    PictureFileCheckInput input(descriptor, MaximumFileBytes);
    const bool damaged = pictureFileCheckIsDamaged(input);
    return damaged && !input.cutOff();
}

bool ETPictureFileCheck::isDamaged(QByteArrayView bytes)
{
    PictureFileCheckInput input(bytes);
    return pictureFileCheckIsDamaged(input);
}

bool ETPictureFileCheck::hasCorruptData(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const auto closeDescriptor = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 3
        || info.st_size > MaximumFileBytes)
        return false;
    char head[3] = {};
    if (::pread(descriptor, head, sizeof head, 0) != qsizetype(sizeof head)
        || !pictureFileCheckIsJpeg(QByteArrayView(head, sizeof head)))
        return false;
    (void)::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    return pictureFileCheckHasCorruptData(descriptor, nullptr, 0);
}

bool ETPictureFileCheck::hasCorruptData(QByteArrayView bytes)
{
    if (!pictureFileCheckIsJpeg(bytes))
        return false;
    return pictureFileCheckHasCorruptData(-1, reinterpret_cast<const uchar*>(bytes.data()), size_t(bytes.size()));
}
