#ifndef LX36_UNIT_UNIT_ASSEMBLY_H
#define LX36_UNIT_UNIT_ASSEMBLY_H

namespace lx36 {

// A unit class assembled from the feature sets it performs: UnitAssembly<Slots, A, B, C> is
// C<B<A<Slots>>>. Each feature set is a template over its base that overrides only the public
// operations it performs, so stacking them in one line of single inheritance keeps the table of
// the slot-table class (no second polymorphic base, no entry appended). No two feature sets a
// class lists override the same operation.
template <typename Slots, template <typename> class... Features>
struct UnitAssemblyOf {
  using type = Slots;
};
template <typename Slots, template <typename> class First, template <typename> class... Rest>
struct UnitAssemblyOf<Slots, First, Rest...> {
  using type = typename UnitAssemblyOf<First<Slots>, Rest...>::type;
};
template <typename Slots, template <typename> class... Features>
using UnitAssembly = typename UnitAssemblyOf<Slots, Features...>::type;

}  // namespace lx36

#endif
