/*
 * Stores the bank's type code; resets the store, releases it on destruction.
 */
#include "model/ObjBankClass.h"

ObjBankClass::ObjBankClass (int objectTypeCode)
    : objectType (objectTypeCode)
{
    store.reset();
}

ObjBankClass::~ObjBankClass()
{
    store.release();
}
