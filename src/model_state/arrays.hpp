#pragma once
// Arrays of the model state: first index fastest, lower bound 1 on every dimension (or 0 on the
// last one, for the few arrays whose row says so), extents frozen at allocation, zero extents
// legal. Bounds are checked in the check build and cost nothing in release. An array either owns
// one block or lies in records, one per index of its last dimension (the HRU records).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(VELK_BOUNDS_CHECK)
#include <cstdio>
#include <cstdlib>
#endif

namespace velk {

// N blank-padded characters.
template <int N>
struct FixedText {
  static_assert(N > 0);
  char c[N];
  FixedText() { std::memset(c, ' ', N); }
  FixedText(std::string_view s) { assign(s); }
  // Copies s, cut to N characters or padded with blanks.
  void assign(std::string_view s) {
    std::size_t n = std::min<std::size_t>(s.size(), N);
    std::memcpy(c, s.data(), n);
    std::memset(c + n, ' ', N - n);
  }
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  static constexpr int length() { return N; }
  std::string_view view() const { return {c, static_cast<std::size_t>(N)}; }
  // Without trailing blanks.
  std::string_view trimmed() const {
    int n = N;
    while (n > 0 && c[n - 1] == ' ') --n;
    return {c, static_cast<std::size_t>(n)};
  }
  bool blank() const { return trimmed().empty(); }
  friend bool operator==(const FixedText& a, const FixedText& b) {
    return std::memcmp(a.c, b.c, N) == 0;
  }
};

// Storage of numbers obtained zeroed from the allocator (calloc), so that a large block takes the
// system's zero pages and a page costs memory only once it is written; elements are not
// written again when made.
template <typename T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  template <typename U>
  void construct(U*) noexcept {}  // value-initialised: the zero the block came with
  template <typename U, typename... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <typename U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept { return true; }
};
template <typename T>
using StateStorage = std::conditional_t<std::is_arithmetic_v<T>, std::vector<T, ZeroedAllocator<T>>, std::vector<T>>;

// Zero for numbers, blanks for texts.
template <typename T>
inline T blank_value() {
  return T{};
}

namespace detail {
#if defined(VELK_BOUNDS_CHECK)
[[noreturn]] inline void index_out_of_bounds(const char* name, int rank, const int* index,
                                             const int32_t* lower, const int32_t* extent) {
  std::fprintf(stderr, "index out of bounds in %s(", name ? name : "array");
  for (int k = 0; k < rank; ++k) std::fprintf(stderr, "%s%d", k ? ", " : "", index[k]);
  std::fprintf(stderr, "): valid (");
  for (int k = 0; k < rank; ++k) {
    std::fprintf(stderr, "%s%d..%d", k ? ", " : "", lower[k], lower[k] + extent[k] - 1);
  }
  std::fprintf(stderr, ")\n");
  std::abort();
}
#endif
}  // namespace detail

// Storage of every rank: a flat vector plus the extents and lower bounds frozen at allocation.
// Not copyable: an array is global state with one shape; use copy_from for whole-extent copies.
template <typename T, int Rank>
class ArrayN {
  static_assert(Rank >= 1 && Rank <= 3);

 public:
  using value_type = T;
  static constexpr int rank = Rank;

  ArrayN() = default;
  ArrayN(const ArrayN&) = delete;
  ArrayN& operator=(const ArrayN&) = delete;

  // Extents are clamped at 0; every dimension starts at 1, or the last at 0 when
  // `last_from_zero`. May throw std::bad_alloc or std::length_error (the caller reports it).
  void allocate(const int32_t (&extent)[Rank], bool last_from_zero = false) {
    StateStorage<T> fresh = make_storage(element_count(extent));
    cold_->data.swap(fresh);
    set_shape(extent, last_from_zero, cold_->data.data(), 0);
  }
  // Places the array in records that the caller owns and has cleared: the elements of one index
  // of the last dimension lie together (first index fastest) at `first` + (index - lower) x
  // `record` elements, so that one record holds the share of one HRU of many arrays.
  void place_in_records(const int32_t (&extent)[Rank], T* first, std::ptrdiff_t record) requires(Rank > 1) {
    StateStorage<T>().swap(cold_->data);
    set_shape(extent, false, first, record);
  }
  // Elements of one record: those of one index of the last dimension.
  static std::size_t record_share(const int32_t (&extent)[Rank]) {
    std::size_t n = 1;
    for (int k = 0; k + 1 < Rank; ++k) n *= static_cast<std::size_t>(std::max<int32_t>(extent[k], 0));
    return n;
  }
  // Elements of an array of these extents (each clamped at 0); 0 when one is 0.
  static std::size_t element_count(const int32_t (&extent)[Rank]) {
    std::size_t n = 1;
    for (int k = 0; k < Rank; ++k) n *= static_cast<std::size_t>(std::max<int32_t>(extent[k], 0));
    return n;
  }

  int32_t extent(int k = 0) const { return ext_[k]; }
  int32_t lower(int k = 0) const { return cold_->lower[k]; }
  // Highest valid index of dimension k.
  int32_t upper(int k = 0) const { return cold_->lower[k] + ext_[k] - 1; }
  // True when i is a valid index of dimension k (for checks of indices that come from input).
  bool in_range(int k, int i) const { return i >= cold_->lower[k] && i <= upper(k); }
  std::size_t size() const { return cold_->count; }
  bool empty() const { return cold_->count == 0; }
  // True when the elements lie in one block, first index fastest.
  bool contiguous() const { return cold_->run_length == cold_->count; }

  T* data() { return cold_->ptr; }
  const T* data() const { return cold_->ptr; }

  // Every element, run after run (first index fastest within a run).
  template <typename U>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<U>;
    using difference_type = std::ptrdiff_t;
    using pointer = U*;
    using reference = U&;
    Iterator() = default;
    Iterator(U* p, std::size_t runs_left, std::ptrdiff_t length, std::ptrdiff_t stride)
        : p_(p), run_end_(p + length), runs_left_(runs_left), length_(length), stride_(stride) {}
    U& operator*() const { return *p_; }
    U* operator->() const { return p_; }
    Iterator& operator++() {
      if (++p_ == run_end_ && runs_left_ > 1) {
        --runs_left_;
        p_ += stride_ - length_;
        run_end_ = p_ + length_;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.p_ == b.p_; }

   private:
    U* p_ = nullptr;
    U* run_end_ = nullptr;
    std::size_t runs_left_ = 0;
    std::ptrdiff_t length_ = 0;
    std::ptrdiff_t stride_ = 0;
  };
  using iterator = Iterator<T>;
  using const_iterator = Iterator<const T>;
  iterator begin() { return {cold_->ptr, run_count(), run_len(), cold_->run_stride}; }
  iterator end() { return {end_pointer(), 0, 0, 0}; }
  const_iterator begin() const { return {cold_->ptr, run_count(), run_len(), cold_->run_stride}; }
  const_iterator end() const { return {end_pointer(), 0, 0, 0}; }

  // The elements as runs of consecutive ones: one run, or one per record of a placed array.
  std::size_t run_count() const { return cold_->run_length == 0 ? 0 : cold_->count / cold_->run_length; }
  std::size_t run_length() const { return cold_->run_length; }
  std::ptrdiff_t run_stride() const { return cold_->run_stride; }
  T* run(std::size_t r) { return cold_->ptr + static_cast<std::ptrdiff_t>(r) * cold_->run_stride; }
  const T* run(std::size_t r) const { return cold_->ptr + static_cast<std::ptrdiff_t>(r) * cold_->run_stride; }

  // Whole-extent fill and clear (zero or blanks).
  void fill(const T& v) {
    for (std::size_t r = 0; r < run_count(); ++r) std::fill_n(run(r), cold_->run_length, v);
  }
  void clear() { fill(blank_value<T>()); }
  // Whole-extent copy from an array of the same shape.
  void copy_from(const ArrayN& other) {
    if (!same_shape(other)) shape_mismatch(other);
    if (cold_->count == 0) return;
    if (cold_->run_length == other.cold_->run_length) {
      for (std::size_t r = 0; r < run_count(); ++r) std::copy_n(other.run(r), cold_->run_length, run(r));
      return;
    }
    // One of the two lies in records: the runs of the other are whole rows of it.
    const std::size_t n = std::min(cold_->run_length, other.cold_->run_length);
    for (std::size_t i = 0; i < cold_->count; i += n) {
      std::copy_n(other.run(i / other.cold_->run_length) + i % other.cold_->run_length, n,
                  run(i / cold_->run_length) + i % cold_->run_length);
    }
  }
  bool same_shape(const ArrayN& other) const {
    return std::equal(ext_, ext_ + Rank, other.ext_) && std::equal(cold_->lower, cold_->lower + Rank, other.cold_->lower);
  }

  // Address of element (1, j), unchecked: for rows whose every access is checked on its own.
  T* column_start(int j) requires(Rank == 2) { return origin_ + 1 + stride_[1] * j; }
  // Where the elements of index j of the last dimension start (the other indices at 1), and how
  // many lie there together, from the array's own few bytes: for hints, unchecked.
  const T* last_index_start(int j) const requires(Rank > 1) {
    std::ptrdiff_t off = 1 + stride_[Rank - 1] * j;
    for (int k = 1; k + 1 < Rank; ++k) off += stride_[k];
    return origin_ + off;
  }
  std::ptrdiff_t last_index_share() const requires(Rank > 1) {
    std::ptrdiff_t n = 1;
    for (int k = 0; k + 1 < Rank; ++k) n *= ext_[k];
    return n;
  }

  const char* name() const { return cold_->name; }
  void set_name(const char* n) { cold_->name = n; }

  T& operator()(int i) requires(Rank == 1) { return origin_[offset(i)]; }
  const T& operator()(int i) const requires(Rank == 1) { return origin_[offset(i)]; }
  T& operator()(int i, int j) requires(Rank == 2) { return origin_[offset(i, j)]; }
  const T& operator()(int i, int j) const requires(Rank == 2) { return origin_[offset(i, j)]; }
  T& operator()(int i, int j, int k) requires(Rank == 3) { return origin_[offset(i, j, k)]; }
  const T& operator()(int i, int j, int k) const requires(Rank == 3) {
    return origin_[offset(i, j, k)];
  }

 protected:
  // The element at index 0 of every dimension (possibly outside the block).
  T* element_origin() const { return origin_; }
  // A one-index array lies in records only as a RecordArray1, whose own access strides by the
  // record: this array's access keeps stride 1.
  void place_one_index_in_records(const int32_t (&extent)[1], T* first, std::ptrdiff_t record)
    requires(Rank == 1)
  {
    StateStorage<T>().swap(cold_->data);
    set_shape(extent, false, first, record);
  }

 private:
  static StateStorage<T> make_storage(std::size_t n) {
    if constexpr (std::is_arithmetic_v<T>) return StateStorage<T>(n);
    else return StateStorage<T>(n, blank_value<T>());
  }
  // What an element access reads lies in the array's own few bytes, so that the arrays one HRU's
  // day reads share few cache lines; the rest lies apart.
  struct Cold {
    T* ptr = nullptr;  // first element
    int32_t lower[Rank] = {};
    std::size_t count = 0;
    std::size_t run_length = 0;     // consecutive elements of one run
    std::ptrdiff_t run_stride = 0;  // elements from one run to the next
    const char* name = nullptr;
    StateStorage<T> data;  // own storage (empty when placed in records)
  };
  T* origin_ = nullptr;
  std::ptrdiff_t stride_[Rank] = {};
  int32_t ext_[Rank] = {};
  std::unique_ptr<Cold> cold_ = std::make_unique<Cold>();

  std::ptrdiff_t run_len() const { return static_cast<std::ptrdiff_t>(cold_->run_length); }
  // One past the last element of the last run.
  T* end_pointer() const {
    if (cold_->count == 0) return cold_->ptr;
    return cold_->ptr + static_cast<std::ptrdiff_t>(run_count() - 1) * cold_->run_stride + run_len();
  }

  // Extents, lower bounds and strides from the first element `first`; `record` is 0 for one
  // block, else the elements from one index of the last dimension to the next.
  void set_shape(const int32_t (&extent)[Rank], bool last_from_zero, T* first, std::ptrdiff_t record) {
    for (int k = 0; k < Rank; ++k) {
      ext_[k] = std::max<int32_t>(extent[k], 0);
      cold_->lower[k] = 1;
    }
    if (last_from_zero) cold_->lower[Rank - 1] = 0;
    std::ptrdiff_t s = 1;
    for (int k = 0; k < Rank; ++k) {
      stride_[k] = s;
      s *= static_cast<std::ptrdiff_t>(ext_[k]);
    }
    cold_->count = element_count(ext_);
    cold_->run_length = cold_->count;
    cold_->run_stride = static_cast<std::ptrdiff_t>(cold_->count);
    if (record > 0) {
      stride_[Rank - 1] = record;
      cold_->run_length = cold_->count == 0 ? 0 : cold_->count / static_cast<std::size_t>(ext_[Rank - 1]);
      cold_->run_stride = record;
    }
    std::ptrdiff_t base = 0;  // offset of the element at the lower bounds
    for (int k = 0; k < Rank; ++k) base += stride_[k] * cold_->lower[k];
    cold_->ptr = first;
    // The element at index 0 of every dimension, possibly outside the block: computed on the
    // address so that an element access is one sum of strided indices.
    origin_ = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(cold_->ptr) -
                                   static_cast<std::uintptr_t>(base) * sizeof(T));
  }

  // Offset of an element from origin_.
  template <typename... I>
  std::ptrdiff_t offset(I... index) const {
    const int idx[Rank] = {index...};
#if defined(VELK_BOUNDS_CHECK)
    for (int k = 0; k < Rank; ++k) {
      if (idx[k] < cold_->lower[k] || idx[k] - cold_->lower[k] >= ext_[k]) {
        detail::index_out_of_bounds(cold_->name, Rank, idx, cold_->lower, ext_);
      }
    }
#endif
    // The first index is the fastest (stride 1), so its stride is never loaded or multiplied:
    // only the last dimension of an array of more indices can hold records.
    std::ptrdiff_t off = idx[0];
    for (int k = 1; k < Rank; ++k) off += stride_[k] * idx[k];
    return off;
  }
  [[noreturn]] void shape_mismatch(const ArrayN& other) const;
};

// A copy between arrays of different shapes is a program fault: stop at once, in every build.
[[noreturn]] void array_shape_mismatch(const char* to, const char* from);

template <typename T, int Rank>
void ArrayN<T, Rank>::shape_mismatch(const ArrayN& other) const {
  array_shape_mismatch(name(), other.name());
}

template <typename T>
using Array1 = ArrayN<T, 1>;
template <typename T>
using Array2 = ArrayN<T, 2>;
template <typename T>
using Array3 = ArrayN<T, 3>;

// A one-index array kept in records of a fixed length: element j lies at the same place of
// record j, `RecordBytes` after record j - 1's. A length known to the compiler lets a routine
// multiply its record index once for every array it reads. It is not an Array1 (whose elements
// lie one after the other), so that no code can reach it as a block; otherwise it offers the
// same operations.
template <typename T, std::ptrdiff_t RecordBytes>
class RecordArray1 : private ArrayN<T, 1> {
  using Base = ArrayN<T, 1>;
  static_assert(RecordBytes > 0 && RecordBytes % sizeof(T) == 0);

 public:
  using value_type = T;
  static constexpr int rank = 1;
  static constexpr std::ptrdiff_t record_elements = RecordBytes / static_cast<std::ptrdiff_t>(sizeof(T));
  using Base::begin;
  using Base::clear;
  using Base::contiguous;
  using Base::data;
  using Base::element_count;
  using Base::empty;
  using Base::end;
  using Base::extent;
  using Base::fill;
  using Base::in_range;
  using Base::lower;
  using Base::name;
  using Base::run;
  using Base::run_count;
  using Base::run_length;
  using Base::run_stride;
  using Base::set_name;
  using Base::size;
  using Base::upper;
  using iterator = typename Base::iterator;
  using const_iterator = typename Base::const_iterator;

  // Places the array at `first` (HRU 1's element), one record apart.
  void place_in_records(const int32_t (&extent)[1], T* first) {
    Base::place_one_index_in_records(extent, first, record_elements);
  }
  void copy_from(const RecordArray1& other) { Base::copy_from(other); }
  bool same_shape(const RecordArray1& other) const { return Base::same_shape(other); }

  T& operator()(int j) { return *at(j); }
  const T& operator()(int j) const { return *at(j); }

 private:
  T* at(int j) const {
#if defined(VELK_BOUNDS_CHECK)
    if (!Base::in_range(0, j)) {
      const int index[1] = {j};
      const int32_t low[1] = {Base::lower(0)};
      const int32_t count[1] = {Base::extent(0)};
      detail::index_out_of_bounds(Base::name(), 1, index, low, count);
    }
#endif
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(Base::element_origin()) +
                                static_cast<std::uintptr_t>(j) * RecordBytes);
  }
};

}  // namespace velk
