#pragma once
// One HRU's column of a layer array as a plain row: row[k] is a(k, j). A loop over the layers of
// one HRU reads the array's place and shape once, not again after every call it makes (which the
// compiler must assume could have changed them). Bounds are checked in the check build.
#include "model_state/arrays.hpp"

namespace velk {

template <typename T>
class LayerRow {
 public:
  LayerRow(Array2<T>& a, int j) : first_(&a(a.lower(0), j)) {
#if defined(VELK_BOUNDS_CHECK)
    array_ = &a;
    column_ = j;
#endif
  }
  T& operator[](int k) const {
#if defined(VELK_BOUNDS_CHECK)
    (*array_)(k, column_);  // stops on an index outside the array
#endif
    return first_[k - 1];
  }

 private:
  T* first_;  // layer 1 of the column
#if defined(VELK_BOUNDS_CHECK)
  Array2<T>* array_ = nullptr;
  int column_ = 0;
#endif
};

// The row of HRU j of a layer-by-HRU array.
template <typename T>
LayerRow<T> layer_row(Array2<T>& a, int j) {
  return LayerRow<T>(a, j);
}

}  // namespace velk
