#include "contract/remonte_erreur.h"

namespace k72058 {

std::u16string locatedSource(const std::u16string& className, const std::u16string& procedure,
                             const std::u16string& source) {
  // The line feed comes before the carriage return, as hosts have always received it.
  return u"DLL K72058 - CLASSE " + className + u"\n\r - SERVICE " + procedure + u" - OBJET " +
         source;
}

void RemonteErreur(const ole::Error& current, const std::u16string& className,
                   const std::u16string& procedure) {
  ole::ErrorInfo info = current.info();
  info.source = locatedSource(className, procedure, current.source());
  throw ole::Error(info);
}

}  // namespace k72058
