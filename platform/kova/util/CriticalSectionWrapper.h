#pragma once
// A lock for data that a worker thread fills and the user-interface thread
// reads, with the semantics of a Windows critical section: the thread that
// holds it may take it again (each Lock then needs its Unlock), another
// thread waits until it is free.

#include <mutex>

class CriticalSectionWrapper {
public:
    CriticalSectionWrapper() = default;
    CriticalSectionWrapper(const CriticalSectionWrapper&) = delete;
    CriticalSectionWrapper& operator=(const CriticalSectionWrapper&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    // False, without waiting, when another thread holds it.
    bool TryLock() { return m_mutex.try_lock(); }

    // Held from construction to destruction, so that every way out of a
    // block (return, exception) releases it.
    class Hold {
    public:
        explicit Hold(CriticalSectionWrapper& lock) : m_lock(lock) { m_lock.Lock(); }
        ~Hold() { m_lock.Unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CriticalSectionWrapper& m_lock;
    };

private:
    std::recursive_mutex m_mutex;
};
