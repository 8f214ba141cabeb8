#pragma once

// Fixed-capacity buffer of plain records with persistent lifetime, as the engine's
// native arrays give them: allocated once, zero-filled (every byte 0, whatever the
// record's member initialisers say), never resized, freed explicitly by Dispose.
// Indexing is checked in every build: a buffer overrun is a programmer error that
// must never turn into silent memory corruption.

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

template <class T>
class NativeArray {
    // Zero-filled storage is only a valid T when T is a plain record.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "NativeArray holds plain records only");

public:
    NativeArray() = default;
    explicit NativeArray(int length) { Allocate(length); }
    ~NativeArray() { Dispose(); }

    NativeArray(const NativeArray&) = delete;
    NativeArray& operator=(const NativeArray&) = delete;
    NativeArray(NativeArray&& o) noexcept : data_(o.data_), length_(o.length_) {
        o.data_ = nullptr;
        o.length_ = 0;
    }
    NativeArray& operator=(NativeArray&& o) noexcept {
        if (this != &o) {
            Dispose();
            data_ = o.data_;
            length_ = o.length_;
            o.data_ = nullptr;
            o.length_ = 0;
        }
        return *this;
    }

    // Frees any previous storage, then allocates `length` zero-filled records.
    void Allocate(int length) {
        if (length < 0)
            throw std::length_error("NativeArray length must not be negative: " + std::to_string(length));
        Dispose();
        if (length == 0)
            return;
        void* p = std::calloc(static_cast<size_t>(length), sizeof(T));
        if (p == nullptr)
            throw std::bad_alloc();
        data_ = static_cast<T*>(p);
        length_ = length;
    }

    void Dispose() noexcept {
        std::free(data_);
        data_ = nullptr;
        length_ = 0;
    }

    bool IsCreated() const { return data_ != nullptr; }
    int Length() const { return length_; }

    T& operator[](int index) {
        if (index < 0 || index >= length_)
            OutOfRange(index);
        return data_[index];
    }
    const T& operator[](int index) const {
        if (index < 0 || index >= length_)
            OutOfRange(index);
        return data_[index];
    }

    T* Data() { return data_; }
    const T* Data() const { return data_; }
    std::span<T> AsSpan() { return {data_, static_cast<size_t>(length_)}; }
    std::span<const T> AsSpan() const { return {data_, static_cast<size_t>(length_)}; }

private:
    [[noreturn]] void OutOfRange(int index) const {
        throw std::out_of_range("NativeArray index " + std::to_string(index) + " outside length " +
                                std::to_string(length_));
    }

    T* data_ = nullptr;
    int length_ = 0;
};

} // namespace Engine
