-- POST /app1/sidsettings as the app sends it, with the session token from the environment.
wrk.method = "POST"
wrk.body = '{"sid":1,"email":"owner@example.com"}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("VELBROOK_BENCH_TOKEN")
