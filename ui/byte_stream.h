// A read-only IStream over a byte vector that it owns. Every read and seek is
// bounded by the bytes it holds, whatever position a decoder asks for: pictures
// from outside the program (skin files, web downloads) are decoded through it.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace ui {

class ByteStream final : public IStream {
public:
    // A new stream (reference count 1) over a copy of the bytes, at position 0.
    static ByteStream* Create(const unsigned char* data, std::size_t size);
    // The same over bytes it takes over, without a copy.
    static ByteStream* Create(std::vector<unsigned char> bytes);

    // Streams alive in the process, and the bytes they hold; lets tests see
    // that every one was released.
    static long LiveCount();
    static long long HeldBytes();

    // Lets go of the bytes; from here on the stream and its clones are empty. For the owner of
    // a stream that a decoder may keep a stray reference to (Wine's GDI+ does
    // for every BMP), so that no more than the small object stays behind.
    void Close();

    std::size_t Size() const;
    ULONGLONG Position() const { return position_; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // ISequentialStream
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override;
    // IStream
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override;

private:
    struct Bytes;
    explicit ByteStream(std::shared_ptr<Bytes> bytes);
    ~ByteStream();

    // Clones share the bytes; each has its own position.
    std::shared_ptr<Bytes> bytes_;
    ULONGLONG position_ = 0;
    std::atomic<ULONG> references_{1};
};

}  // namespace ui
