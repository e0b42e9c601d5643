-- Lies in the current folder of the test: a script must not be able to require it.
return { found = true }
