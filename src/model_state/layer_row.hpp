#pragma once
// One HRU's column of a layer array as a plain row: row[k] is a(k, j). A loop over the layers of
// one HRU reads the array's place once, not its shape again after every call it makes (which the
// compiler must assume could have changed it). Bounds are checked in the check build.
#include <cstddef>

#include "model_state/arrays.hpp"

namespace velk {

template <typename T>
class LayerRow {
 public:
  T& operator[](int k) const {
#if defined(VELK_BOUNDS_CHECK)
    (*array_)(k, column_);  // stops on an index outside the array
#endif
    return first_[k - 1];
  }

 private:
  friend class LayerColumn;
#if defined(VELK_BOUNDS_CHECK)
  LayerRow(T* first, Array2<T>* array, int column) : first_(first), array_(array), column_(column) {}
#else
  LayerRow(T* first, Array2<T>*, int) : first_(first) {}
#endif
  T* first_;  // layer 1 of the column
#if defined(VELK_BOUNDS_CHECK)
  Array2<T>* array_;
  int column_;
#endif
};

// HRU j's column of every array of one shape (the layer-by-HRU arrays): the rows of one HRU,
// each found from its own array's place (an array may lie in the HRU records or in one block).
class LayerColumn {
 public:
  template <typename T>
  LayerColumn(const Array2<T>& shape, int j)
      : layers_(shape.extent(0)), hrus_(shape.extent(1)), column_(j) {}

  template <typename T>
  LayerRow<T> operator()(Array2<T>& a) const {
#if defined(VELK_BOUNDS_CHECK)
    if (a.extent(0) != layers_ || a.extent(1) != hrus_) array_shape_mismatch(a.name(), "layer column");
#endif
    return LayerRow<T>(a.column_start(column_), &a, column_);
  }

 private:
  int layers_;
  int hrus_;
  int column_;
};

}  // namespace velk
