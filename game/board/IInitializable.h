#pragma once

/// Something that is set up once from an item handed over after its creation (a holder from
/// its balls). `Init` on an object that is already initialised changes nothing.
template <class T>
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual bool Initialized() const = 0;
    virtual void Init(T item) = 0;
};
