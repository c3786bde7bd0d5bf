#pragma once
// A set of observers of one interface. Subscribing twice keeps one entry; a
// fan-out calls every observer once, in ascending order of their addresses.

#include <set>
#include <utility>
#include <vector>

namespace Rds::Api::Events {

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void Subscribe(T* observer) = 0;
    virtual void Unsubscribe(T* observer) = 0;
    virtual void Clear() = 0;
};

template <class T>
class Observable : public IObservable<T> {
public:
    void Subscribe(T* observer) override {
        if (observer) observers_.insert(observer);
    }
    void Unsubscribe(T* observer) override { observers_.erase(observer); }
    void Clear() override { observers_.clear(); }

    size_t Count() const { return observers_.size(); }

    // Calls (observer->*operation)(arguments...) on each observer. The set is
    // copied first, so an observer may subscribe or unsubscribe from inside
    // the call; one that was unsubscribed meanwhile is not called.
    template <class Operation, class... Arguments>
    void Notify(Operation operation, const Arguments&... arguments) {
        const std::vector<T*> snapshot(observers_.begin(), observers_.end());
        for (T* observer : snapshot) {
            if (observers_.count(observer) != 0) (observer->*operation)(arguments...);
        }
    }

private:
    std::set<T*> observers_;
};

}  // namespace Rds::Api::Events
