/*
 * Serves reads, seeks and copies from a byte vector held in a shared Bytes block, so clones see
 * the same bytes at their own positions. Reference counting follows COM: Create and Clone hand out
 * objects at count 1, and Release deletes at 0. Two process-wide atomics track how many streams
 * exist and how many bytes all blocks hold. Close empties the shared block early, so every clone
 * reads nothing from then on. Writing, resizing and locking are refused.
 */
#include "ui/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace ui {
namespace {

// Raised in the ByteStream constructor and lowered in its destructor, so it counts stream objects
// rather than byte blocks.
std::atomic<long> g_live{0};
std::atomic<long long> g_heldBytes{0};

}  // namespace

// The bytes, shared by a stream and its clones.
struct ByteStream::Bytes {
    explicit Bytes(std::vector<unsigned char> data) : data(std::move(data)) {
        g_heldBytes += static_cast<long long>(this->data.size());
    }
    ~Bytes() { Drop(); }
    void Drop() {
        g_heldBytes -= static_cast<long long>(data.size());
        // Swapping with an empty vector frees the storage and leaves size 0, so a later Drop, such
        // as the destructor's after Close, subtracts nothing.
        std::vector<unsigned char>().swap(data);
    }
    std::vector<unsigned char> data;
};

ByteStream* ByteStream::Create(const unsigned char* data, std::size_t size) {
    std::vector<unsigned char> copy;
    // Null data or size 0 gives an empty stream.
    if (data && size) copy.assign(data, data + size);
    return Create(std::move(copy));
}

ByteStream* ByteStream::Create(std::vector<unsigned char> bytes) {
    return new ByteStream(std::make_shared<Bytes>(std::move(bytes)));
}

long ByteStream::LiveCount() { return g_live.load(); }

long long ByteStream::HeldBytes() { return g_heldBytes.load(); }

std::size_t ByteStream::Size() const { return bytes_->data.size(); }

void ByteStream::Close() { bytes_->Drop(); }

ByteStream::ByteStream(std::shared_ptr<Bytes> bytes) : bytes_(std::move(bytes)) {
    ++g_live;
}

ByteStream::~ByteStream() { --g_live; }

HRESULT ByteStream::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
        *object = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ByteStream::AddRef() { return ++references_; }

ULONG ByteStream::Release() {
    const ULONG left = --references_;
    // The destructor is private, so a stream is only ever destroyed here.
    if (left == 0) delete this;
    return left;
}

HRESULT ByteStream::Read(void* buffer, ULONG count, ULONG* read) {
    if (read) *read = 0;
    if (!buffer && count) return STG_E_INVALIDPOINTER;
    const ULONGLONG size = bytes_->data.size();
    // At or past the end there is nothing to give: never a byte from outside.
    const ULONGLONG available = position_ < size ? size - position_ : 0;
    // With 10 bytes, position 8 and count 5, n is 2 and the position ends at 10.
    const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, available));
    if (n) std::memcpy(buffer, bytes_->data.data() + position_, n);
    position_ += n;
    if (read) *read = n;
    // A short read is no error, as with the system's memory streams: the count says it.
    return S_OK;
}

HRESULT ByteStream::Write(const void*, ULONG, ULONG* written) {
    if (written) *written = 0;
    return STG_E_ACCESSDENIED;
}

HRESULT ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    LONGLONG base = 0;
    switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
    case STREAM_SEEK_END: base = static_cast<LONGLONG>(bytes_->data.size()); break;
    default:
        if (position) position->QuadPart = position_;
        return STG_E_INVALIDFUNCTION;
    }
    // Moving 10 back from position 5 would give -5, and is refused.
    const LONGLONG offset = move.QuadPart;
    // Before the start, or beyond what 64 bits hold: refused, the position stays.
    if ((offset < 0 && base + offset < 0) ||
        (offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset)) {
        if (position) position->QuadPart = position_;
        return STG_E_INVALIDFUNCTION;
    }
    // Past the end is allowed, as for files; reads there give nothing.
    position_ = static_cast<ULONGLONG>(base + offset);
    if (position) position->QuadPart = position_;
    return S_OK;
}

HRESULT ByteStream::SetSize(ULARGE_INTEGER) { return STG_E_ACCESSDENIED; }

HRESULT ByteStream::CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
    if (read) read->QuadPart = 0;
    if (written) written->QuadPart = 0;
    if (!target) return STG_E_INVALIDPOINTER;
    const ULONGLONG size = bytes_->data.size();
    const ULONGLONG available = position_ < size ? size - position_ : 0;
    ULONGLONG left = std::min<ULONGLONG>(count.QuadPart, available);
    ULONGLONG totalRead = 0, totalWritten = 0;
    HRESULT result = S_OK;
    while (left > 0) {
        // Copies in pieces of at most 1 MiB (1 << 20 bytes), so each Write count fits a ULONG.
        const ULONG chunk = static_cast<ULONG>(std::min<ULONGLONG>(left, 1u << 20));
        ULONG done = 0;
        result = target->Write(bytes_->data.data() + position_, chunk, &done);
        // The position and the read total advance by the whole chunk even when the target took
        // fewer bytes; only the written total reports what it took.
        position_ += chunk;
        totalRead += chunk;
        totalWritten += done;
        left -= chunk;
        if (FAILED(result)) break;
    }
    if (read) read->QuadPart = totalRead;
    if (written) written->QuadPart = totalWritten;
    return FAILED(result) ? result : S_OK;
}

// Nothing is buffered, so committing and reverting have nothing to do.
HRESULT ByteStream::Commit(DWORD) { return S_OK; }
HRESULT ByteStream::Revert() { return S_OK; }
HRESULT ByteStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }
HRESULT ByteStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT ByteStream::Stat(STATSTG* stat, DWORD) {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;  // no name: nothing for the caller to free
    stat->cbSize.QuadPart = bytes_->data.size();
    stat->grfMode = STGM_READ;
    return S_OK;
}

HRESULT ByteStream::Clone(IStream** copy) {
    if (!copy) return STG_E_INVALIDPOINTER;
    // The clone starts at reference count 1 and shares the Bytes block, so Close on either one
    // empties both.
    auto* clone = new ByteStream(bytes_);
    clone->position_ = position_;
    *copy = clone;
    return S_OK;
}

}  // namespace ui
