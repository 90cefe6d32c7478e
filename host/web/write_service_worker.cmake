# Writes the page's service worker from its template: the page's files, each with the SHA-256
# of its bytes, and as the worker's version a digest of them all. The address ./ is the folder's
# index.html. Run with -DTEMPLATE= -DOUT= -DDIR= -DFILES=a,b,c.
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(listed "")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND digests "${digest}")
  if(file STREQUAL "index.html")
    string(APPEND listed "\n  ['./', '${digest}'],")
  endif()
  string(APPEND listed "\n  ['${file}', '${digest}'],")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES "${listed}\n")
configure_file(${TEMPLATE} ${OUT} @ONLY)
