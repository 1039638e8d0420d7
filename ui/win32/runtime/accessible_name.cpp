// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/accessible_name.h"

#include "ui/win32/chooser/accessibility_functions.h"
#include "ui/win32/runtime/window_subclass.h"

#include <commctrl.h>
#include <oleacc.h>

namespace tombwright::ui::win32 {

// Interface ids come from __uuidof: the program links no oleacc library (whose MinGW build carries
// an IID_IAccessible of its own that is not IAccessible's in any case).

namespace {

// The system's accessible object of a control, with another name for the control itself. Every
// other question goes to the system's object unchanged.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without adding one; the destructor gives it
    // back. The name is kept as a pointer, not copied.
    NamedAccessible(IAccessible* standard, const wchar_t* name)
        : standard_(standard), name_(name) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        // Other interfaces are refused even if the system's object has them, since handing those
        // out would lead a client past this object and its name. All three accepted ids give the
        // same pointer, as COM's identity rule asks of IUnknown.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference of its own, which the client releases.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    // The count is held in a local because references_ no longer exists after the delete.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // The type information and dispatch calls are answered by the system's object, so this
        // class needs no type library.
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 argumentError);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // CHILDID_SELF means the control itself. Any other child id, such as an item in a list,
        // keeps the name the system gives it.
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
            if (!name) {
                return E_POINTER;
            }
            *name = accessibilityFunctions().sysAllocString(name_);
            // The client owns the returned string and frees it, so each call allocates a new one.
            // A null result is reported as lack of memory.
            return *name ? S_OK : E_OUTOFMEMORY;
        }
        return standard_->get_accName(child, name);
    }
    // From here on the child ids and results pass through untouched, error codes included, so
    // role, state, value and position stay those of the real control.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    // The name is fixed by the program, so a client's attempt to change it is turned down rather
    // than passed on.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that outside code can't delete the object or put it on the stack; it ends
    // through Release.
    ~NamedAccessible() { standard_->Release(); }

    // Starts at 1, the creator's own reference, which namedClientObject drops once the object has
    // been handed over.
    LONG references_ = 1;
    // One owned reference, held as long as this object lives.
    IAccessible* standard_;
    const wchar_t* name_;
};

// The answer to WM_GETOBJECT for the client object: the system's object under the given name;
// 0, for the system to answer instead, when there is none.
LRESULT namedClientObject(HWND window, WPARAM wParam, const wchar_t* name) {
    const AccessibilityFunctions& functions = accessibilityFunctions();
    IAccessible* standard = nullptr;
    // Availability is tested first, and the short circuit keeps createStdAccessibleObject from
    // being called when the functions are not there.
    if (!functions.available() ||
        FAILED(functions.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* named = new NamedAccessible(standard, name);
    // On success the system holds its own reference to the object, so the Release below drops only
    // the creator's. On failure that Release takes the count from 1 to 0, which deletes the object
    // and releases the system's object with it.
    const LRESULT result = functions.lresultFromObject(__uuidof(IAccessible), wParam, named);
    named->Release();
    // LresultFromObject reports failure as an error HRESULT inside the LRESULT. The cast looks at
    // the low 32 bits, where an error has its sign bit set; returning such a value would pass it
    // off as an object.
    return SUCCEEDED(static_cast<HRESULT>(result)) ? result : 0;
}

} // namespace

void setAccessibleName(HWND control, const wchar_t* name) {
    // The handler captures the pointer alone, and it is read anew whenever a client asks for the
    // name.
    WindowSubclass::forWindowLife(
        control, [name](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            // Object ids are 32-bit values: OBJID_CLIENT is -4, or 0xFFFFFFFC. In a 64-bit process
            // lParam may arrive without its sign extended, as 0x00000000FFFFFFFC, and cutting it
            // to LONG makes it -4 again.
            if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
                if (const LRESULT named = namedClientObject(window, wParam, name); named != 0) {
                    return named;
                }
            }
            // Reached by all other messages and also when no named object could be made, so the
            // control then still answers with its standard name.
            return DefSubclassProc(window, message, wParam, lParam);
        });
}

} // namespace tombwright::ui::win32
