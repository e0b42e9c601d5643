#pragma once
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaStack.h"

namespace engine::lua {

// A mask is an integer to the reference.
template <>
struct TypeText<Mask32> : TypeText<uint32_t> {};

// Native functions generated from a member's signature: fixed argument handling per member, no
// lookup by name at call time.
//
//   r.Function("DoFile", Function<&LuaManager::DoFile>);              // one form: exact count
//   r.Function("Load", Overloads<&LoadOne, &LoadTwo>);                 // forms by count, then types
//   r.Variable("Name", Getter<&Thing::name>, Setter<&Thing::name>);    // field, or getter/setter functions
//   r.Function("New", Function<&Make<Thing, int>>);                    // a constructor
//
// Instance members take the object as argument 1 (colon syntax); static members start at 1. A free
// function taking the object by non-const reference first (`R (*)(C&, A...)`) is an instance member.

template <class C, class... A>
std::shared_ptr<C> Make(A... a) {
    return std::make_shared<C>(std::move(a)...);
}

namespace detail {
template <class F>
struct Sig;
template <class R, class... A>
struct Sig<R (*)(A...)> {
    using Ret = R;
    using Args = std::tuple<Bare<A>...>;
    using Class = void;
};
template <class R, class... A>
struct Sig<R (*)(A...) noexcept> : Sig<R (*)(A...)> {};
// A free function whose first parameter is the object by (non-const) reference is an instance
// member too; a first parameter by const reference (a text, a value) is an ordinary argument.
template <class R, class C, class... A>
requires(std::is_class_v<C> && !std::is_const_v<C>) struct Sig<R (*)(C&, A...)> {
    using Ret = R;
    using Args = std::tuple<Bare<A>...>;
    using Class = C;
};
template <class R, class C, class... A>
struct Sig<R (C::*)(A...)> {
    using Ret = R;
    using Args = std::tuple<Bare<A>...>;
    using Class = C;
};
template <class R, class C, class... A>
struct Sig<R (C::*)(A...) const> : Sig<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Sig<R (C::*)(A...) noexcept> : Sig<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Sig<R (C::*)(A...) const noexcept> : Sig<R (C::*)(A...)> {};

std::string ShortMember(lua_State* L);

// The object of class `tag` a member is called on, when it is not one of exactly that class.
void* SelfSlow(lua_State* L, const void* tag);

// The object a member is called on: nil or destroyed reads as indexing nil.
template <class C>
C* Self(lua_State* L) {
    if (ObjectBox* b = ExactBox(L, 1, ClassTag<C>()); b && b->Alive()) return static_cast<C*>(b->ptr);
    return static_cast<C*>(SelfSlow(L, ClassTag<C>()));
}

template <class Tuple, size_t... I>
bool MatchArgs(lua_State* L, int first, std::index_sequence<I...>) {
    (void)L;
    (void)first;
    return (Stack<std::tuple_element_t<I, Tuple>>::Is(L, first + static_cast<int>(I)) && ...);
}

template <class R, class Call>
int Finish(lua_State* L, Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return 0;
    } else {
        Push(L, call());
        return 1;
    }
}

template <auto F>
struct Form {
    using S = Sig<decltype(F)>;
    using Args = typename S::Args;
    static constexpr bool kMember = !std::is_void_v<typename S::Class>;
    static constexpr int kArgs = static_cast<int>(std::tuple_size_v<Args>);
    static constexpr int kCount = kArgs + (kMember ? 1 : 0);
    static constexpr int kFirst = kMember ? 2 : 1;

    static bool Matches(lua_State* L) {
        if constexpr (kMember) {
            ObjectBox* b = ToBox(L, 1);
            if (b && !IsKindOf(b->tag, ClassTag<typename S::Class>())) return false;
        }
        return MatchArgs<Args>(L, kFirst, std::make_index_sequence<kArgs>{});
    }
    static int Call(lua_State* L) { return Invoke(L, std::make_index_sequence<kArgs>{}); }

    template <size_t... I>
    static int Invoke(lua_State* L, std::index_sequence<I...>) {
        (void)L;
        if constexpr (kMember) {
            auto* self = Self<typename S::Class>(L);
            Args args{Stack<std::tuple_element_t<I, Args>>::Check(L, kFirst + static_cast<int>(I))...};
            if constexpr (std::is_member_function_pointer_v<decltype(F)>)
                return Finish<typename S::Ret>(
                    L, [&]() -> decltype(auto) { return (self->*F)(std::get<I>(args)...); });
            else
                return Finish<typename S::Ret>(
                    L, [&]() -> decltype(auto) { return F(*self, std::get<I>(args)...); });
        } else {
            Args args{Stack<std::tuple_element_t<I, Args>>::Check(L, kFirst + static_cast<int>(I))...};
            return Finish<typename S::Ret>(L, [&]() -> decltype(auto) { return F(std::get<I>(args)...); });
        }
    }
};
}  // namespace detail

namespace detail {
// One line per call form (LuaDescribe.h): ":(integer, string) => string".
template <auto... Fs>
std::string FormsText() {
    std::string s;
    ((s += (s.empty() ? "" : "\n") + std::string(Form<Fs>::kMember ? ":" : ".") + "(" +
           TypeList<typename Form<Fs>::Args>(std::make_index_sequence<Form<Fs>::kArgs>{}) + ") => " +
           TypeText<Bare<typename Form<Fs>::S::Ret>>::Get()),
     ...);
    return s;
}
}  // namespace detail

// A member with one form: exactly its argument count, else "no overload for method takes '{0}' arguments".
template <auto F>
int Function(lua_State* L) {
    (void)Described<&Function<F>, &detail::FormsText<F>>::recorded;
    return Guard(L, [&] {
        using Fm = detail::Form<F>;
        if (lua_gettop(L) != Fm::kCount) ThrowNoOverload(L);
        return Fm::Call(L);
    });
}

// A member with several forms: by count first, then by the script types of the arguments in
// order; the first that matches is called, else "invalid arguments to method: Class.Member".
template <auto... Fs>
int Overloads(lua_State* L) {
    (void)Described<&Overloads<Fs...>, &detail::FormsText<Fs...>>::recorded;
    return Guard(L, [&] {
        int n = lua_gettop(L);
        int result = -1;
        (void)((result < 0 && detail::Form<Fs>::kCount == n && detail::Form<Fs>::Matches(L)
                    ? (result = detail::Form<Fs>::Call(L), true)
                    : false) ||
               ...);
        if (result < 0) ThrowInvalidArguments(L);
        return result;
    });
}

namespace detail {
template <auto M>
struct Var;
// A data member.
template <class C, class T, T C::*M>
struct Var<M> {
    static constexpr bool kInstance = true;
    using Value = T;
    static int Get(lua_State* L) {
        Push(L, Self<C>(L)->*M);
        return 1;
    }
    static int Set(lua_State* L) {
        Self<C>(L)->*M = Stack<Bare<T>>::Check(L, 2);
        return 0;
    }
    static int SetMask(lua_State* L) {
        static_assert(std::is_integral_v<T> && sizeof(T) == 4, "a mask is a 32-bit integer field");
        Self<C>(L)->*M = static_cast<T>(Stack<Mask32>::Check(L, 2).bits);
        return 0;
    }
};
// A static variable.
template <class T, T* P>
struct Var<P> {
    static constexpr bool kInstance = false;
    using Value = T;
    static int Get(lua_State* L) {
        Push(L, *P);
        return 1;
    }
    static int Set(lua_State* L) {
        *P = Stack<Bare<T>>::Check(L, 2);
        return 0;
    }
};
}  // namespace detail

namespace detail {
template <auto M>
constexpr bool kIsVariable = std::is_member_object_pointer_v<decltype(M)> ||
                             (std::is_pointer_v<decltype(M)> &&
                              !std::is_function_v<std::remove_pointer_t<decltype(M)>>);

// An accessor function: `R (C::*)() const`, `R (*)(C*)` for instances, `R (*)()` for static ones;
// setters `void (C::*)(T)`, `void (*)(C*, T)`, `void (*)(T)`.
template <class F>
struct Accessor;
template <class R>
struct Accessor<R (*)()> {
    static constexpr bool kInstance = false;
    using Value = R;
    template <auto M>
    static int Get(lua_State* L) {
        Push(L, M());
        return 1;
    }
};
template <class T>
struct Accessor<void (*)(T)> {
    static constexpr bool kInstance = false;
    using Value = T;
    template <auto M>
    static int Set(lua_State* L) {
        M(Stack<Bare<T>>::Check(L, 2));
        return 0;
    }
};
template <class R, class C>
struct Accessor<R (*)(C*)> {
    static constexpr bool kInstance = true;
    using Value = R;
    template <auto M>
    static int Get(lua_State* L) {
        Push(L, M(Self<C>(L)));
        return 1;
    }
};
template <class C, class T>
struct Accessor<void (*)(C*, T)> {
    static constexpr bool kInstance = true;
    using Value = T;
    template <auto M>
    static int Set(lua_State* L) {
        M(Self<C>(L), Stack<Bare<T>>::Check(L, 2));
        return 0;
    }
};
template <class R, class C>
struct Accessor<R (C::*)() const> {
    static constexpr bool kInstance = true;
    using Value = R;
    template <auto M>
    static int Get(lua_State* L) {
        Push(L, (Self<C>(L)->*M)());
        return 1;
    }
};
template <class R, class C>
struct Accessor<R (C::*)()> {
    static constexpr bool kInstance = true;
    using Value = R;
    template <auto M>
    static int Get(lua_State* L) {
        Push(L, (Self<C>(L)->*M)());
        return 1;
    }
};
template <class C, class T>
struct Accessor<void (C::*)(T)> {
    static constexpr bool kInstance = true;
    using Value = T;
    template <auto M>
    static int Set(lua_State* L) {
        (Self<C>(L)->*M)(Stack<Bare<T>>::Check(L, 2));
        return 0;
    }
};
}  // namespace detail

namespace detail {
// ": type" for an instance variable, ". type" for a static one (LuaDescribe.h).
template <auto M>
std::string VarText() {
    using A = std::conditional_t<kIsVariable<M>, Var<M>, Accessor<decltype(M)>>;
    return std::string(A::kInstance ? ":" : ".") + TypeText<Bare<typename A::Value>>::Get();
}
}  // namespace detail

// Getter and setter of a field or static variable, or of accessor functions (see Accessor).
// For an instance variable of nil or a destroyed object: "attempt to index {name} on a nil value".
template <auto M>
int Getter(lua_State* L) {
    (void)Described<&Getter<M>, &detail::VarText<M>>::recorded;
    return Guard(L, [&] {
        if constexpr (detail::kIsVariable<M>)
            return detail::Var<M>::Get(L);
        else
            return detail::Accessor<decltype(M)>::template Get<M>(L);
    });
}

template <auto M>
int Setter(lua_State* L) {
    (void)Described<&Setter<M>, &detail::VarText<M>>::recorded;
    return Guard(L, [&] {
        if constexpr (detail::kIsVariable<M>)
            return detail::Var<M>::Set(L);
        else
            return detail::Accessor<decltype(M)>::template Set<M>(L);
    });
}

// The setter of a 32-bit mask field (signed or unsigned), which takes the script number's bits
// (NumberToMask) where Setter would saturate: a camera given -1 sees every layer, not none.
template <auto M>
int MaskSetter(lua_State* L) {
    (void)Described<&MaskSetter<M>, &detail::VarText<M>>::recorded;
    return Guard(L, [&] { return detail::Var<M>::SetMask(L); });
}

}  // namespace engine::lua
