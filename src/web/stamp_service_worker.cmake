# Writes the service worker from its template: the list of the page's files to keep and a
# version made from their contents, so any changed file makes a new cache.
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -DFILES="a;b;c" -P stamp_service_worker.cmake
set(digests "")
set(quoted "'./'")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 VERSION "${digests}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILES "${quoted}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
