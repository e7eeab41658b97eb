#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <utility>

namespace engine {

/// A plain value as an object: the payload of a notification or a node's user object.
template <class T>
class Boxed final : public Ref {
public:
    static Boxed* create(T value) { return createObject<Boxed>(std::move(value)); }

    [[nodiscard]] const T& getValue() const { return m_value; }

private:
    friend class Creation;

    explicit Boxed(T value) : m_value(std::move(value)) {}

    T m_value;
};

using BoxedBool = Boxed<bool>;
using BoxedInt = Boxed<int>;
using BoxedString = Boxed<std::string>;

} // namespace engine
