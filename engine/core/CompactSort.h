#pragma once
// A stable sort whose code exists once in the program: each element type and order adds only
// a small comparison thunk, where std::sort and std::stable_sort add a few kilobytes each,
// which the browser's download pays for. Comparisons go through a function pointer, so this
// is for lists sorted now and then or a handful long, not for a frame's long lists.
#include <cstddef>
#include <span>
#include <type_traits>

namespace engine {

class CompactSort {
public:
  using Less = bool (*)(const void* a, const void* b, const void* order);

  // Sorts `items` by `less` (a strict weak order), keeping equal items in their order.
  template <class T, class Order>
  static void sort(std::span<T> items, const Order& less) {
    static_assert(std::is_trivially_copyable_v<T>, "CompactSort moves items as bytes");
    sortBytes(items.data(), items.size(), sizeof(T), &compare<T, Order>, &less);
  }
  template <class Items, class Order>
  static void sort(Items& items, const Order& less) {
    sort(std::span(items.data(), items.size()), less);
  }

  // `count` items of `size` bytes each at `data`.
  static void sortBytes(void* data, std::size_t count, std::size_t size, Less less, const void* order);

private:
  template <class T, class Order>
  static bool compare(const void* a, const void* b, const void* order) {
    return (*static_cast<const Order*>(order))(*static_cast<const T*>(a), *static_cast<const T*>(b));
  }
};

}  // namespace engine
